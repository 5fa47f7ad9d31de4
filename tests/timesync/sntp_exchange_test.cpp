/*
 * Runs one table of scripted server replies through TIdSNTP twice. The first pass uses a fake UDP
 * socket and a fake tick clock; the second uses a real loopback socket to a local server. Each row
 * expects either the server time as local time or 0.0. Other tests pin the default settings and
 * concurrent setting changes from another thread. They also check the request bytes, how the
 * receive timeout is split around stray datagrams and tick wrap, lookup of the host on every
 * query, and the errors for unknown names or closed ports. FakeSntp keeps raw pointers to the
 * fakes that TIdSNTP owns, so tests can script and inspect them.
 */
#include "sntp_loopback_server.h"
#include "sntp_reply_script.h"

#include "platform/linux/system_clock.h"
#include "platform/udp_socket.h"
#include "support/fake_clock.h"
#include "support/fake_clock_setter.h"
#include "support/fake_udp_socket.h"
#include "support/fake_zone_bias.h"
#include "timesync/id_sntp.h"
#include "timesync/sntp_packet.h"

#include <QNetworkProxy>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

// Berlin in winter: UTC = local - 1 hour.
constexpr int BerlinWinterBias = -60;
// ServerTransmit as a Berlin winter date-time: 9 December 2025 13:00:00.500.
constexpr double ServerLocalTime = 46000.5 + 1.0 / 24 + 0.5 / 86400;
constexpr double DayTolerance = 1e-9; // 86 microseconds

// Uses each row's name as the instantiated test's suffix.
const std::string& RowName(const testing::TestParamInfo<ExchangeCase>& row)
{
    return row.param.name;
}

// The fake network: the server is 192.0.2.1 ("time.test"), strangers sit next to it.
FakeUdpSocket::Answer PlayOnFakeNetwork(ReplyScript script)
{
    // Turns a reply script into the fake socket's answer callback. Each datagram comes from the
    // endpoint queried unless the script marks it as from the next port or the next address. Each
    // arrives 10 ms into the wait.
    return [script](const UdpEndpoint& to, std::span<const std::uint8_t> sent) {
        std::vector<FakeUdpSocket::Datagram> out;
        for (auto& datagram : script(sent)) {
            UdpEndpoint from = to;
            if (datagram.sender == ScriptedDatagram::Sender::OtherPort) {
                // The cast brings the port sum, computed as int, back to 16 bits.
                from.port = static_cast<std::uint16_t>(to.port + 1);
            } else if (datagram.sender == ScriptedDatagram::Sender::OtherAddress) {
                from.address = to.address + 1;
            }
            out.push_back({ from, std::move(datagram.bytes), 10 });
        }
        return out;
    };
}

// Wires TIdSNTP to fakes, keeping non-owning pointers to the parts handed over. The clock is
// declared first and sntp last, so sntp is destroyed before the clock it and the socket were
// given.
struct FakeSntp
{
    FakeSntp()
    {
        auto ownedSocket = std::make_unique<FakeUdpSocket>(clock);
        socket = ownedSocket.get();
        // Only names in this table resolve; any other name fails lookup.
        socket->hosts = { { QStringLiteral("time.test"), 0xC0000201u }, { QStringLiteral("other.test"), 0xC0000202u } };
        auto ownedSetter = std::make_unique<FakeClockSetter>();
        setter = ownedSetter.get();
        auto ownedBias = std::make_unique<FakeZoneBias>(BerlinWinterBias);
        bias = ownedBias.get();
        sntp = std::make_unique<TIdSNTP>(std::move(ownedSocket), std::move(ownedBias), std::move(ownedSetter), clock);
        sntp->SetHost(QStringLiteral("time.test"));
    }

    FakeClock clock;
    FakeUdpSocket* socket = nullptr;
    FakeClockSetter* setter = nullptr;
    FakeZoneBias* bias = nullptr;
    std::unique_ptr<TIdSNTP> sntp;
};

class FakeNetworkExchange : public testing::TestWithParam<ExchangeCase>
{ };

TEST_P(FakeNetworkExchange, GivesTheServerTimeOrNothing)
{
    FakeSntp fake;
    fake.socket->answer = PlayOnFakeNetwork(GetParam().script);
    const double result = fake.sntp->QueryServerTime();
    if (GetParam().answered) {
        // An answered row must match to within DayTolerance; an unanswered row must give exactly
        // 0.0.
        EXPECT_NEAR(result, ServerLocalTime, DayTolerance);
    } else {
        EXPECT_EQ(result, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FakeNetworkExchange, testing::ValuesIn(ExchangeCases()), RowName);

class LoopbackExchange : public testing::TestWithParam<ExchangeCase>
{ };

TEST_P(LoopbackExchange, GivesTheServerTimeOrNothing)
{
    const LoopbackSntpServer server(GetParam().script);
    ASSERT_NE(server.Port(), 0) << server.Error().toStdString();
    const SystemClock clock;
    TIdSNTP sntp(CreateUdpSocket(), std::make_unique<FakeZoneBias>(BerlinWinterBias),
        std::make_unique<FakeClockSetter>(), clock);
    sntp.SetServer({ QStringLiteral("127.0.0.1"), server.Port() });
    // A short timeout keeps the rows that get no answer quick on a real socket.
    sntp.SetReceiveTimeout(300);
    const double result = sntp.QueryServerTime();
    if (GetParam().answered) {
        EXPECT_NEAR(result, ServerLocalTime, DayTolerance);
    } else {
        EXPECT_EQ(result, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LoopbackExchange, testing::ValuesIn(ExchangeCases()), RowName);

TEST(SntpSettings, StartAtPoolNtpOrgPort123WithFifteenSeconds)
{
    FakeClock clock;
    const TIdSNTP sntp(std::make_unique<FakeUdpSocket>(clock), std::make_unique<FakeZoneBias>(),
        std::make_unique<FakeClockSetter>(), clock);
    EXPECT_EQ(sntp.Host(), QStringLiteral("pool.ntp.org"));
    EXPECT_EQ(sntp.Port(), 123);
    EXPECT_EQ(sntp.ReceiveTimeout(), 15000);
}

// The user-interface thread may change the settings while the worker queries; each query reads them once.
TEST(SntpSettings, MayChangeFromAnotherThreadWhileQueriesRun)
{
    FakeSntp fake;
    // pool.ntp.org is added so that both hosts the other thread switches between resolve and
    // answer.
    fake.socket->hosts[QStringLiteral("pool.ntp.org")] = 0xC0000203u;
    fake.socket->answer = PlayOnFakeNetwork([](std::span<const std::uint8_t> request) {
        return std::vector<ScriptedDatagram> { { ScriptedDatagram::Sender::Server, BuildReply(request, {}) } };
    });
    std::thread settings([&] {
        for (int i = 0; i < 1000; ++i) {
            fake.sntp->SetServer({ i % 2 == 0 ? QStringLiteral("time.test") : QStringLiteral("pool.ntp.org"), 123 });
            fake.sntp->SetReceiveTimeout(1000 + i);
        }
    });
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NEAR(fake.sntp->QueryServerTime(), ServerLocalTime, DayTolerance);
    }
    settings.join();
    // The last setting written is 1000 + 999.
    EXPECT_EQ(fake.sntp->ReceiveTimeout(), 1999);
}

TEST(SntpQuery, SendsOneRequestCarryingTheClockUtcTime)
{
    FakeSntp fake;
    fake.clock.utc = 46000.25;
    fake.sntp->QueryServerTime();
    ASSERT_EQ(fake.socket->sent.size(), 1u);
    EXPECT_EQ(fake.socket->sent[0].from, (UdpEndpoint { 0xC0000201u, 123 }));
    // The request must match, byte for byte, one encoded from the clock's UTC time as an NTP
    // timestamp.
    const auto request = EncodeSntpRequest(NtpTimestampFromUtc(46000.25));
    EXPECT_TRUE(std::ranges::equal(fake.socket->sent[0].bytes, request));
}

struct WaitCase
{
    std::string name;
    std::uint32_t startTick;
};

class SntpWait : public testing::TestWithParam<WaitCase>
{ };

// A stranger 4 s into the wait leaves 11 s of the 15; then nothing comes and the query ends at 15 s sharp.
TEST_P(SntpWait, GoesOnForTheRestOfTheTimeoutAfterAStranger)
{
    FakeSntp fake;
    // The second row starts 4096 ticks below the 32-bit wrap, so the 15000 ms wait crosses zero.
    // The unsigned difference still comes out as 15000.
    fake.clock.tick = GetParam().startTick;
    fake.socket->answer = [](const UdpEndpoint& to, std::span<const std::uint8_t> sent) {
        const UdpEndpoint stranger { to.address, static_cast<std::uint16_t>(to.port + 1) };
        return std::vector<FakeUdpSocket::Datagram> { { stranger, BuildReply(sent, {}), 4000 } };
    };
    EXPECT_EQ(fake.sntp->QueryServerTime(), 0.0);
    // The first wait is the full 15000 ms. A stranger 4000 ms in leaves 11000 for the second wait.
    EXPECT_EQ(fake.socket->waits, (std::vector<int> { 15000, 11000 }));
    EXPECT_EQ(fake.clock.tick - GetParam().startTick, 15000u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SntpWait,
    testing::Values(WaitCase { "FromTickZero", 0 }, WaitCase { "AcrossTheTickCountWrap", 0xFFFFF000u }),
    [](const testing::TestParamInfo<WaitCase>& row) { return row.param.name; });

TEST(SntpQuery, DropsALateReplyToThePreviousRequest)
{
    FakeSntp fake;
    std::vector<std::uint8_t> firstRequest;
    fake.socket->answer = [&](const UdpEndpoint&, std::span<const std::uint8_t> sent) {
        firstRequest.assign(sent.begin(), sent.end());
        return std::vector<FakeUdpSocket::Datagram> {};
    };
    ASSERT_EQ(fake.sntp->QueryServerTime(), 0.0);

    ReplyFields late;
    late.transmit = StrangerTransmit;
    // The first datagram is a reply to the earlier request and carries StrangerTransmit. Accepting
    // it would give that time instead of ServerLocalTime.
    fake.socket->answer = [&](const UdpEndpoint& to, std::span<const std::uint8_t> sent) {
        return std::vector<FakeUdpSocket::Datagram> { { to, BuildReply(firstRequest, late), 5 },
            { to, BuildReply(sent, {}), 5 } };
    };
    EXPECT_NEAR(fake.sntp->QueryServerTime(), ServerLocalTime, DayTolerance);
}

TEST(SntpQuery, ResolvesTheHostAtEveryQuery)
{
    FakeSntp fake;
    fake.sntp->QueryServerTime();
    fake.sntp->SetServer({ QStringLiteral("other.test"), 11123 });
    fake.sntp->QueryServerTime();
    // Two lookups show the host is resolved again on each query rather than cached, so the changed
    // server takes effect.
    EXPECT_EQ(fake.socket->resolved, 2);
    ASSERT_EQ(fake.socket->sent.size(), 2u);
    EXPECT_EQ(fake.socket->sent[1].from, (UdpEndpoint { 0xC0000202u, 11123 }));
}

TEST(SntpQuery, AGivenServerIsAskedWithTheSettingsTimeoutAndLeavesThemAlone)
{
    FakeSntp fake;
    fake.sntp->SetReceiveTimeout(700);
    // A server passed to one query still uses the stored timeout (700 twice). The next plain query
    // goes back to time.test on port 123.
    EXPECT_EQ(fake.sntp->QueryServerTime({ QStringLiteral("other.test"), 11123 }), 0.0);
    EXPECT_EQ(fake.sntp->QueryServerTime(), 0.0);
    ASSERT_EQ(fake.socket->sent.size(), 2u);
    EXPECT_EQ(fake.socket->sent[0].from, (UdpEndpoint { 0xC0000202u, 11123 }));
    EXPECT_EQ(fake.socket->sent[1].from, (UdpEndpoint { 0xC0000201u, 123 }));
    EXPECT_EQ(fake.socket->waits, (std::vector<int> { 700, 700 }));
    EXPECT_EQ(fake.sntp->Host(), QStringLiteral("time.test"));
}

TEST(SntpQuery, UnresolvableHostIsAnErrorAndSendsNothing)
{
    FakeSntp fake;
    fake.sntp->SetHost(QStringLiteral("nowhere.test"));
    // Lookup fails before anything is sent, and the failure surfaces as an exception rather than
    // as 0.0.
    EXPECT_THROW(fake.sntp->QueryServerTime(), std::runtime_error);
    EXPECT_TRUE(fake.socket->sent.empty());
}

TEST(SntpLoopback, KeepsOneSocketFromQueryToQuery)
{
    const LoopbackSntpServer server([](std::span<const std::uint8_t> request) {
        return std::vector<ScriptedDatagram> { { ScriptedDatagram::Sender::Server, BuildReply(request, {}) } };
    });
    ASSERT_NE(server.Port(), 0) << server.Error().toStdString();
    const SystemClock clock;
    TIdSNTP sntp(CreateUdpSocket(), std::make_unique<FakeZoneBias>(BerlinWinterBias),
        std::make_unique<FakeClockSetter>(), clock);
    sntp.SetServer({ QStringLiteral("127.0.0.1"), server.Port() });
    sntp.SetReceiveTimeout(5000);
    EXPECT_NEAR(sntp.QueryServerTime(), ServerLocalTime, DayTolerance);
    EXPECT_NEAR(sntp.QueryServerTime(), ServerLocalTime, DayTolerance);
    // Both requests came from the same client port, so the socket is kept between queries.
    const auto ports = server.ClientPorts();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0], ports[1]);
}

TEST(SntpLoopback, ClosedPortIsAnErrorNotASilentTimeout)
{
    std::uint16_t closedPort = 0;
    {
        QUdpSocket probe;
        probe.setProxy(QNetworkProxy::NoProxy);
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        // The probe socket closes at the end of its scope, so the port it was given is no longer
        // bound.
        closedPort = probe.localPort();
    }
    const SystemClock clock;
    TIdSNTP sntp(CreateUdpSocket(), std::make_unique<FakeZoneBias>(), std::make_unique<FakeClockSetter>(), clock);
    sntp.SetServer({ QStringLiteral("127.0.0.1"), closedPort });
    sntp.SetReceiveTimeout(5000);
    // Sending to the closed port must throw, not end as a 5000 ms timeout returning 0.0.
    EXPECT_THROW(sntp.QueryServerTime(), std::runtime_error);
}

TEST(SntpLoopback, NameUnderTheInvalidDomainIsAnError)
{
    const SystemClock clock;
    TIdSNTP sntp(CreateUdpSocket(), std::make_unique<FakeZoneBias>(), std::make_unique<FakeClockSetter>(), clock);
    // Names under the reserved .invalid domain never resolve.
    sntp.SetHost(QStringLiteral("time.zentrova.invalid"));
    EXPECT_THROW(sntp.QueryServerTime(), std::runtime_error);
}

} // namespace
