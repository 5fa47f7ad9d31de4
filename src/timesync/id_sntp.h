#pragma once

#include "timesync/ntp_timestamp.h"
#include "timesync/sntp_server_setting.h"
#include "timesync/time_server.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

class Clock;
class ClockSetter;
class UdpSocket;
class ZoneBias;

// One SNTP client (RFC 4330, unicast, requests of version 3) and the setting of the clock. It owns its platform
// pieces; the clock is borrowed and must outlive it. The socket opens at the first query and stays open until
// the object is destroyed. Queries and SetClock run on one thread at a time; the settings may be changed from
// another thread and count from the next query. A query given its server uses that one and leaves Host and Port
// as they are.
class TIdSNTP final : public TimeServer
{
public:
    TIdSNTP(std::unique_ptr<UdpSocket> socket, std::unique_ptr<ZoneBias> zoneBias,
        std::unique_ptr<ClockSetter> clockSetter, const Clock& clock);
    ~TIdSNTP() override;

    // The server, pool.ntp.org:123 until set.
    QString Host() const;
    void SetHost(const QString& host);
    std::uint16_t Port() const;
    void SetPort(std::uint16_t port);
    // Host and Port together, as ParseSntpServer reads them from the setting.
    void SetServer(const SntpServer& server);
    // The longest wait for the reply, in milliseconds.
    int ReceiveTimeout() const;
    void SetReceiveTimeout(int milliseconds);

    // One exchange with server. The server's transmit time as a local date-time, or 0 when no usable reply came
    // within ReceiveTimeout: datagrams from other senders and ones that do not answer this request are dropped
    // and the wait goes on. Throws std::runtime_error when the host cannot be resolved or the socket fails.
    double QueryServerTime(const SntpServer& server) override;
    // The same with Host:Port.
    double QueryServerTime();

    // Sets the system clock to the local date-time t. False, with the reason in why, when it was not set.
    bool SetClock(double t, QString& why) override;

    // The local zone's offset from UTC now, in days: UTC = local + bias.
    double LocalZoneBias() const;
    // A local date-time as an NTP timestamp, and back (whole milliseconds, truncated).
    NtpTimestamp ToNtpTimestamp(double localTime) const;
    double FromNtpTimestamp(std::uint32_t seconds, std::uint32_t fraction) const;

private:
    struct Settings
    {
        QString host = DefaultSntpHost;
        std::uint16_t port = DefaultSntpPort;
        int receiveTimeoutMs = 15000;
    };
    Settings CurrentSettings() const;
    double Exchange(const SntpServer& server, int receiveTimeoutMs);

    std::unique_ptr<UdpSocket> m_socket;
    std::unique_ptr<ZoneBias> m_zoneBias;
    std::unique_ptr<ClockSetter> m_clockSetter;
    const Clock& m_clock;
    mutable std::mutex m_settingsLock;
    Settings m_settings;
};
