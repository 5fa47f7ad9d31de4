/*
 * Tests conversion between NTP timestamps and the day-based UTC double in both directions. An NTP
 * timestamp here is 32-bit seconds after 1900 plus a 32-bit binary fraction. The tests cover the
 * era wrap, truncation of fractions to milliseconds, and TIdSNTP's local-time conversion through a
 * zone bias. Table rows check fixed points. Two randomized round-trip tests log their seed through
 * SCOPED_TRACE so a failing run can be repeated.
 */
#include "support/fake_clock.h"
#include "support/fake_clock_setter.h"
#include "support/fake_udp_socket.h"
#include "support/fake_zone_bias.h"
#include "timesync/id_sntp.h"
#include "timesync/ntp_timestamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// A UTC date-time from whole days, seconds and milliseconds.
constexpr double Utc(int days, int seconds, int ms = 0)
{
    // For example, Utc(46000, 43200, 500) = 46000 + 43,200,500 / 86,400,000 days, noon plus half a
    // second.
    return days + (seconds * 1000.0 + ms) / 86400000.0;
}

// Whole milliseconds since day 0, for comparing date-times exactly.
std::int64_t Ms(double days)
{
    // Rounding to whole milliseconds absorbs floating-point noise in the day fraction, so equal
    // instants compare equal.
    return std::llround(days * 86400000.0);
}

struct TimestampCase
{
    std::string name;
    double utc;
    NtpTimestamp ntp;
};

class NtpTimestampBothWays : public testing::TestWithParam<TimestampCase>
{ };

TEST_P(NtpTimestampBothWays, Encodes)
{
    // Encoding must give the exact timestamp, while decoding is compared only to the millisecond.
    EXPECT_EQ(NtpTimestampFromUtc(GetParam().utc), GetParam().ntp);
}

TEST_P(NtpTimestampBothWays, Decodes)
{
    EXPECT_EQ(Ms(UtcFromNtpTimestamp(GetParam().ntp)), Ms(GetParam().utc));
}

INSTANTIATE_TEST_SUITE_P(Rows, NtpTimestampBothWays,
    testing::Values(TimestampCase { "FirstSecondWithTopBitSetIs1968", Utc(24857, 11648), { 0x80000000u, 0 } },
        TimestampCase { "UnixEpoch", Utc(25569, 0), { 2208988800u, 0 } },
        TimestampCase { "HalfSecondIsFraction2Pow31", Utc(46000, 43200, 500), { 3974270400u, 0x80000000u } },
        TimestampCase { "LastSecondOfEra0", Utc(49712, 23295), { 0xFFFFFFFFu, 0 } },
        TimestampCase { "Era1StartsAt2036Feb07_062816", Utc(49712, 23296), { 0, 0 } },
        TimestampCase { "Era1OneDayIn", Utc(49713, 23296), { 86400, 0 } },
        TimestampCase { "LastSecondOfEra1Is2104", Utc(74567, 34943), { 0x7FFFFFFFu, 0 } }),
    [](const testing::TestParamInfo<TimestampCase>& row) { return row.param.name; });

struct FractionCase
{
    std::string name;
    std::uint32_t fraction;
    int ms;
};

class NtpFraction : public testing::TestWithParam<FractionCase>
{ };

TEST_P(NtpFraction, DecodesToTruncatedMilliseconds)
{
    // Fractions truncate to milliseconds: one millisecond is 2^32/1000 = 4294967.296 units, so
    // 4294967 still gives 0 and 4294968 gives 1.
    const double utc = UtcFromNtpTimestamp({ 3974270400u, GetParam().fraction });
    EXPECT_EQ(Ms(utc), Ms(Utc(46000, 43200, GetParam().ms)));
}

INSTANTIATE_TEST_SUITE_P(Rows, NtpFraction,
    testing::Values(FractionCase { "ZeroIsZero", 0, 0 }, FractionCase { "SmallestUnitIsZero", 1, 0 },
        FractionCase { "JustBelowOneMsIsZero", 4294967, 0 }, FractionCase { "JustAboveOneMsIsOne", 4294968, 1 },
        FractionCase { "HalfIs500", 0x80000000u, 500 }, FractionCase { "LargestIs999", 0xFFFFFFFFu, 999 }),
    [](const testing::TestParamInfo<FractionCase>& row) { return row.param.name; });

TEST(NtpTimestamp, SecondsWithTopBitSetAreUnsigned)
{
    // 0xC0000000 s after 1900 is 28 January 2002 16:51:12; read as signed it would lie before 1900.
    EXPECT_EQ(Ms(UtcFromNtpTimestamp({ 0xC0000000u, 0 })), Ms(Utc(37284, 60672)));
    EXPECT_EQ(NtpEraSeconds(0xC0000000u), std::int64_t { 0xC0000000u });
    // Seconds with the top bit clear are read as the next era, 2^32 seconds later, so 0x7FFFFFFF
    // lands in 2104 rather than 1968.
    EXPECT_EQ(NtpEraSeconds(0x7FFFFFFFu), std::int64_t { 0x7FFFFFFFu } + (std::int64_t { 1 } << 32));
}

TEST(NtpTimestamp, WholeMillisecondsSurviveTheRoundTripInBothEras)
{
    const auto seed = std::random_device {}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937_64 random(seed);
    // 1968-01-20 03:14:08 up to 2104-02-26 09:42:23, both eras, in whole milliseconds.
    std::uniform_int_distribution<std::int64_t> ms(Ms(Utc(24857, 11648)), Ms(Utc(74567, 34943)));
    for (int i = 0; i < 100000; ++i) {
        const double utc = static_cast<double>(ms(random)) / 86400000.0;
        ASSERT_EQ(Ms(UtcFromNtpTimestamp(NtpTimestampFromUtc(utc))), Ms(utc)) << std::fixed << utc;
    }
}

TEST(NtpTimestamp, TimestampsSurviveTheRoundTripToTheirMillisecond)
{
    const auto seed = std::random_device {}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    for (int i = 0; i < 100000; ++i) {
        // Any 32-bit seconds value is valid, so the random draws cover both eras evenly.
        const NtpTimestamp original { static_cast<std::uint32_t>(random()), static_cast<std::uint32_t>(random()) };
        const NtpTimestamp back = NtpTimestampFromUtc(UtcFromNtpTimestamp(original));
        ASSERT_EQ(back.seconds, original.seconds) << original.seconds << '.' << original.fraction;
        // Only the part below the millisecond is lost.
        ASSERT_EQ((std::uint64_t { back.fraction } * 1000) >> 32, (std::uint64_t { original.fraction } * 1000) >> 32);
    }
}

struct ZoneCase
{
    std::string name;
    int biasMinutes;
    double local;
};

class SntpLocalTime : public testing::TestWithParam<ZoneCase>
{ };

// ServerTransmit, 9 December 2025 12:00:00.5 UTC, in three zones.
TEST_P(SntpLocalTime, ConvertsThroughTheZoneBias)
{
    FakeClock clock;
    const TIdSNTP sntp(std::make_unique<FakeUdpSocket>(clock), std::make_unique<FakeZoneBias>(GetParam().biasMinutes),
        std::make_unique<FakeClockSetter>(), clock);
    // The bias comes back in days; for example, -60 minutes is -60/1440 ≈ -0.0417 days.
    EXPECT_DOUBLE_EQ(sntp.LocalZoneBias(), GetParam().biasMinutes / 1440.0);
    // Local is UTC minus bias: -60 moves noon to 13:00 (second 46800), and 300 moves it to 07:00
    // (second 25200).
    EXPECT_EQ(Ms(sntp.FromNtpTimestamp(3974270400u, 0x80000000u)), Ms(GetParam().local));
    EXPECT_EQ(sntp.ToNtpTimestamp(GetParam().local), (NtpTimestamp { 3974270400u, 0x80000000u }));
}

INSTANTIATE_TEST_SUITE_P(Rows, SntpLocalTime,
    testing::Values(ZoneCase { "BerlinWinterIsOneHourAhead", -60, Utc(46000, 46800, 500) },
        ZoneCase { "NewYorkWinterIsFiveHoursBehind", 300, Utc(46000, 25200, 500) },
        ZoneCase { "UtcIsUtc", 0, Utc(46000, 43200, 500) }),
    [](const testing::TestParamInfo<ZoneCase>& row) { return row.param.name; });

TEST(SntpLocalTime, AsksTheZoneAboutNow)
{
    FakeClock clock;
    clock.utc = 45678.25;
    auto bias = std::make_unique<FakeZoneBias>(-60);
    // The pointer is kept before ownership moves into TIdSNTP, so the test can read which instant
    // the bias was asked about.
    const FakeZoneBias* asked = bias.get();
    const TIdSNTP sntp(
        std::make_unique<FakeUdpSocket>(clock), std::move(bias), std::make_unique<FakeClockSetter>(), clock);
    sntp.LocalZoneBias();
    // The zone is asked about the clock's current UTC, not about a fixed date.
    EXPECT_EQ(asked->askedAt, 45678.25);
}

} // namespace
