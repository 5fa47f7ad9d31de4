/*
 * Runs one SNTP exchange and converts between local date-times and NTP timestamps through the zone
 * bias, which also drives SetClock. The settings sit behind a mutex and CurrentSettings copies
 * them whole. Exchange uses only the server and timeout it is given, so a change made during a
 * query counts only from the next one.
 */
#include "timesync/id_sntp.h"

#include "moment/date_time.h"
#include "platform/clock.h"
#include "platform/clock_setter.h"
#include "platform/udp_socket.h"
#include "platform/zone_bias.h"
#include "timesync/sntp_packet.h"
#include "timesync/sntp_reply_checks.h"

TIdSNTP::TIdSNTP(std::unique_ptr<UdpSocket> socket, std::unique_ptr<ZoneBias> zoneBias,
    std::unique_ptr<ClockSetter> clockSetter, const Clock& clock)
    : m_socket(std::move(socket))
    , m_zoneBias(std::move(zoneBias))
    , m_clockSetter(std::move(clockSetter))
    , m_clock(clock)
{ }

TIdSNTP::~TIdSNTP() = default;

QString TIdSNTP::Host() const
{
    return CurrentSettings().host;
}

void TIdSNTP::SetHost(const QString& host)
{
    const std::lock_guard lock(m_settingsLock);
    m_settings.host = host;
}

std::uint16_t TIdSNTP::Port() const
{
    return CurrentSettings().port;
}

void TIdSNTP::SetPort(std::uint16_t port)
{
    const std::lock_guard lock(m_settingsLock);
    m_settings.port = port;
}

void TIdSNTP::SetServer(const SntpServer& server)
{
    const std::lock_guard lock(m_settingsLock);
    m_settings.host = server.host;
    m_settings.port = server.port;
}

int TIdSNTP::ReceiveTimeout() const
{
    return CurrentSettings().receiveTimeoutMs;
}

void TIdSNTP::SetReceiveTimeout(int milliseconds)
{
    const std::lock_guard lock(m_settingsLock);
    m_settings.receiveTimeoutMs = milliseconds;
}

TIdSNTP::Settings TIdSNTP::CurrentSettings() const
{
    const std::lock_guard lock(m_settingsLock);
    return m_settings;
}

double TIdSNTP::QueryServerTime(const SntpServer& server)
{
    // The caller's server is used; only the timeout is read from the settings.
    return Exchange(server, ReceiveTimeout());
}

double TIdSNTP::QueryServerTime()
{
    // The settings are read once, so a change from another thread cannot split host and port.
    const Settings settings = CurrentSettings();
    return Exchange({ settings.host, settings.port }, settings.receiveTimeoutMs);
}

double TIdSNTP::Exchange(const SntpServer& server, int receiveTimeoutMs)
{
    // The host is resolved on every exchange, and the endpoint is kept to compare against each
    // sender.
    const UdpEndpoint endpoint { m_socket->Resolve(server.host), server.port };
    // The request carries UTC now as its transmit time; a real answer must echo these bytes as its
    // originate timestamp.
    const SntpPacket request = EncodeSntpRequest(NtpTimestampFromUtc(m_clock.UtcNow()));
    m_socket->Send(endpoint, request);

    const std::uint32_t start = m_clock.TickCount();
    SntpPacket buffer {};
    for (;;) {
        // Unsigned subtraction survives a wrap of the tick count: start 0xFFFFFF00 and now 0x100
        // give an elapsed time of 0x200, which is 512 ms.
        const std::uint32_t elapsed = m_clock.TickCount() - start;
        // A zero or negative timeout returns 0 at once, after the request has already been sent.
        if (receiveTimeoutMs <= 0 || elapsed >= static_cast<std::uint32_t>(receiveTimeoutMs)) {
            return 0;
        }
        // Waits only for the time that is left; with 15000 ms and 4000 elapsed, it waits up to
        // 11000. If nothing arrives, the loop checks the elapsed time again and ends there.
        if (!m_socket->WaitReadable(receiveTimeoutMs - static_cast<int>(elapsed))) {
            continue;
        }
        UdpEndpoint sender;
        const auto size = m_socket->Receive(buffer, sender);
        // An empty read, or a datagram from any other address or port, is ignored and the wait
        // goes on.
        if (!size || sender != endpoint) {
            continue;
        }
        const auto datagram = std::span<const std::uint8_t>(buffer).first(*size);
        const SntpVerdict verdict = JudgeSntpReply(datagram, request);
        if (IsForeignDatagram(verdict)) {
            continue;
        }
        // An answer that carries no usable time ends the query instead of waiting longer.
        if (verdict != SntpVerdict::Accepted) {
            return 0;
        }
        const NtpTimestamp transmit = ReadNtpTimestamp(datagram, SntpOffset::Transmit);
        return FromNtpTimestamp(transmit.seconds, transmit.fraction);
    }
}

bool TIdSNTP::SetClock(double t, QString& why)
{
    // Local plus bias gives UTC, in days.
    const double utcDays = t + LocalZoneBias();
    return m_clockSetter->SetUtc(TDateTime(utcDays).UnixUs(), why);
}

double TIdSNTP::LocalZoneBias() const
{
    // Minutes become a fraction of a day; a bias of -60 minutes gives -1/24.
    return m_zoneBias->BiasMinutesAt(m_clock.UtcNow()) / MinutesPerDay;
}

NtpTimestamp TIdSNTP::ToNtpTimestamp(double localTime) const
{
    return NtpTimestampFromUtc(localTime + LocalZoneBias());
}

double TIdSNTP::FromNtpTimestamp(std::uint32_t seconds, std::uint32_t fraction) const
{
    // Subtracting the bias turns the decoded UTC back into local time.
    return UtcFromNtpTimestamp({ seconds, fraction }) - LocalZoneBias();
}
