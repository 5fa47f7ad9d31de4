#include "support/chrony_server.h"
#include "support/fake_clock_setter.h"

#include "platform/linux/system_clock.h"
#include "platform/udp_socket.h"
#include "platform/zone_bias.h"
#include "timesync/id_sntp.h"

#include <gtest/gtest.h>

namespace {

constexpr double FiftyMsInDays = 0.050 / 86400;
constexpr int PollTimeoutMs = 200;
constexpr int PollAttempts = 100; // 22 s at most; chronyd usually answers within 50 ms

// chronyd -x on 127.0.0.1 keeps the machine's own time, so its answer must agree with the local clock.
TEST(SntpChrony, AnswersWithTheLocalClockTime)
{
    const ChronyServer chrony;
    ASSERT_TRUE(chrony.Error().isEmpty()) << chrony.Error().toStdString();
    const SystemClock clock;
    TIdSNTP sntp(CreateUdpSocket(), CreateZoneBias(), std::make_unique<FakeClockSetter>(), clock);
    sntp.SetServer({ QStringLiteral("127.0.0.1"), chrony.Port() });
    sntp.SetReceiveTimeout(PollTimeoutMs);
    double serverTime = 0;
    ASSERT_TRUE(ChronyServer::Poll([&] { return (serverTime = sntp.QueryServerTime()) != 0; }, PollAttempts))
        << "chronyd on port " << chrony.Port() << " never answered";
    EXPECT_NEAR(serverTime, clock.LocalNow(), FiftyMsInDays);

    // The next query on the same socket agrees too.
    const double again = sntp.QueryServerTime();
    EXPECT_NEAR(again, clock.LocalNow(), FiftyMsInDays);
}

} // namespace
