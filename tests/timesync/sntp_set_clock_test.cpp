/*
 * Checks that TIdSNTP::SetClock turns a local date-time into UTC microseconds through the zone
 * bias and hands them to the clock setter, and that a refusal's reason comes back through why. The
 * fixture keeps a raw pointer to the setter before its ownership moves into TIdSNTP. Tests can
 * then read the recorded calls and change succeed and refusal afterwards; the pointer is valid
 * while sntp lives.
 */
#include "support/fake_clock.h"
#include "support/fake_clock_setter.h"
#include "support/fake_udp_socket.h"
#include "support/fake_zone_bias.h"
#include "timesync/id_sntp.h"

#include <gtest/gtest.h>

namespace {

struct SetClockFixture
{
    SetClockFixture()
    {
        auto ownedSetter = std::make_unique<FakeClockSetter>();
        setter = ownedSetter.get();
        sntp = std::make_unique<TIdSNTP>(
            std::make_unique<FakeUdpSocket>(clock), std::make_unique<FakeZoneBias>(-60), std::move(ownedSetter), clock);
    }

    FakeClock clock;
    FakeClockSetter* setter = nullptr;
    std::unique_ptr<TIdSNTP> sntp;
};

// 9 December 2025 13:00:00.5 in Berlin is 12:00:00.5 UTC, 1765281600.5 s after 1970.
constexpr double BerlinLocal = 46000.5 + 1.0 / 24 + 0.5 / 86400;

TEST(SntpSetClock, HandsTheSetterTheUtcMicroseconds)
{
    SetClockFixture fixture;
    QString why;
    EXPECT_TRUE(fixture.sntp->SetClock(BerlinLocal, why));
    // 1765281600.5 s × 1,000,000 = 1765281600500000 µs, with the half second kept.
    EXPECT_EQ(fixture.setter->calls, (std::vector<std::int64_t> { 1765281600500000 }));
    EXPECT_TRUE(why.isEmpty());
}

TEST(SntpSetClock, PassesARefusalOnWithItsReason)
{
    SetClockFixture fixture;
    fixture.setter->succeed = false;
    fixture.setter->refusal = QStringLiteral("Automatic time synchronization is on.");
    QString why;
    EXPECT_FALSE(fixture.sntp->SetClock(BerlinLocal, why));
    EXPECT_EQ(why, QStringLiteral("Automatic time synchronization is on."));
}

} // namespace
