/*
 * Tests the conversions between UTC and a zone's local time, for zones given as
 * TIME_ZONE_INFORMATION, at and just around the switches into and out of daylight time. Times are
 * doubles built with DateTime() and the Hour and Millisecond units, and results are compared
 * within 1e-9. Each parameterized case is named by its name field through CaseName(), and a last
 * test checks NowAsUTC() against a fake clock.
 */
#include "worldtime/zone_conversion.h"

#include "support/fake_clock.h"
#include "test_time.h"
#include "test_zones.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

// 2026 in central Europe: daylight time from 29 March 01:00 UTC to 25 October 01:00 UTC.
const double EuropeStart = DateTime(2026, 3, 29, 1);
const double EuropeEnd = DateTime(2026, 10, 25, 1);
// 2026 in eastern Australia: standard time from 4 April 16:00 UTC to 3 October 16:00 UTC.
const double AustraliaEnd = DateTime(2026, 4, 4, 16);
const double AustraliaStart = DateTime(2026, 10, 3, 16);

// One conversion: a zone, the input time and the expected output, in either direction depending on
// the suite.
struct TConversionCase
{
    const char* name;
    TIME_ZONE_INFORMATION zone;
    double from;
    double expected;
};

class UtcToZoneTime : public testing::TestWithParam<TConversionCase>
{ };

TEST_P(UtcToZoneTime, GivesTheLocalTime)
{
    const TConversionCase& c = GetParam();
    EXPECT_NEAR(UTCToZoneTime(c.zone, c.from), c.expected, 1e-9);
}

// Central Europe is one hour ahead in standard time and two in daylight time; eastern Australia
// ten and eleven. The cases pin which side of a switch an instant a fraction of a millisecond
// before it falls on, while a full millisecond before either European switch gives the state
// before it. A rule for 2027 alone gives daylight time, four hours behind, in July 2027 but the
// Bias alone, five hours behind, in July 2026.
INSTANTIATE_TEST_SUITE_P(Boundaries, UtcToZoneTime,
    testing::Values(
        TConversionCase { "ExactlyAtStartIsDaylight", CentralEurope(), EuropeStart, EuropeStart + 2 * Hour },
        TConversionCase { "FiveHundredthsOfAMillisecondBeforeStartIsDaylight", CentralEurope(),
            EuropeStart - 0.05 * Millisecond, EuropeStart - 0.05 * Millisecond + 2 * Hour },
        TConversionCase { "OneMillisecondBeforeStartIsStandard", CentralEurope(), EuropeStart - Millisecond,
            EuropeStart - Millisecond + Hour },
        TConversionCase { "ExactlyAtEndIsStandard", CentralEurope(), EuropeEnd, EuropeEnd + Hour },
        TConversionCase { "FiveHundredthsOfAMillisecondBeforeEndIsStillDaylight", CentralEurope(),
            EuropeEnd - 0.05 * Millisecond, EuropeEnd - 0.05 * Millisecond + 2 * Hour },
        TConversionCase { "OneMillisecondBeforeEndIsDaylight", CentralEurope(), EuropeEnd - Millisecond,
            EuropeEnd - Millisecond + 2 * Hour },
        TConversionCase {
            "NorthernWinterIsStandard", CentralEurope(), DateTime(2026, 1, 15, 12), DateTime(2026, 1, 15, 13) },
        TConversionCase {
            "SouthernFirstOfJanuaryIsDaylight", EasternAustralia(), DateTime(2026, 1, 1), DateTime(2026, 1, 1, 11) },
        TConversionCase {
            "SouthernFirstOfJulyIsStandard", EasternAustralia(), DateTime(2026, 7, 1), DateTime(2026, 7, 1, 10) },
        TConversionCase {
            "SouthernExactlyAtEndIsStandard", EasternAustralia(), AustraliaEnd, AustraliaEnd + 10 * Hour },
        TConversionCase { "SouthernFiveHundredthsOfAMillisecondBeforeEndIsStandard", EasternAustralia(),
            AustraliaEnd - 0.05 * Millisecond, AustraliaEnd - 0.05 * Millisecond + 10 * Hour },
        TConversionCase {
            "SouthernExactlyAtStartIsDaylight", EasternAustralia(), AustraliaStart, AustraliaStart + 11 * Hour },
        TConversionCase { "NoRulesUseBiasWithoutStandardBias",
            [] {
                // With empty rules the offset is the Bias alone: -330 minutes turns 00:00 UTC into
                // 05:30, and the StandardBias of 15 is not added.
                auto zone = Zone(-330, -60, {}, {});
                zone.StandardBias = 15;
                return zone;
            }(),
            DateTime(2026, 7, 1), DateTime(2026, 7, 1, 5, 30) },
        TConversionCase { "OneYearRuleGivesDaylightInItsYear",
            Zone(300, -60, OneYear(2027, 3, 14, 0), OneYear(2027, 11, 7, 1)), DateTime(2027, 7, 1, 12),
            DateTime(2027, 7, 1, 8) },
        TConversionCase { "OneYearRuleGivesBiasAloneInAnotherYear",
            Zone(300, -60, OneYear(2027, 3, 14, 0), OneYear(2027, 11, 7, 1)), DateTime(2026, 7, 1, 12),
            DateTime(2026, 7, 1, 7) }),
    CaseName());

class ZoneTimeToUtc : public testing::TestWithParam<TConversionCase>
{ };

TEST_P(ZoneTimeToUtc, GivesTheUtcTime)
{
    const TConversionCase& c = GetParam();
    EXPECT_NEAR(ZoneTimeToUTC(c.zone, c.from), c.expected, 1e-9);
}

// Local times in the repeated autumn hour read as standard time, the later instant, and those in
// the skipped spring hour give 0, while 03:00 on the spring day is already daylight time.
// NegativeSaving is one hour ahead in summer standard time and on UTC in winter daylight time, so
// its repeated stretch comes before the start of daylight time and its skipped stretch after its
// end.
INSTANTIATE_TEST_SUITE_P(Boundaries, ZoneTimeToUtc,
    testing::Values(
        TConversionCase { "SummerNoonIsDaylight", CentralEurope(), DateTime(2026, 7, 1, 12), DateTime(2026, 7, 1, 10) },
        TConversionCase { "WinterNoonIsStandard", CentralEurope(), DateTime(2026, 1, 1, 12), DateTime(2026, 1, 1, 11) },
        TConversionCase { "RepeatedHourReadsAsStandard", CentralEurope(), DateTime(2026, 10, 25, 2, 30),
            DateTime(2026, 10, 25, 1, 30) },
        TConversionCase { "StartOfRepeatedHourReadsAsStandard", CentralEurope(), DateTime(2026, 10, 25, 2),
            DateTime(2026, 10, 25, 1) },
        TConversionCase { "JustBeforeRepeatedHourIsDaylight", CentralEurope(), DateTime(2026, 10, 25, 1, 59, 59, 999),
            DateTime(2026, 10, 24, 23, 59, 59, 999) },
        TConversionCase { "SkippedHourGivesZero", CentralEurope(), DateTime(2026, 3, 29, 2, 30), 0 },
        TConversionCase { "StartOfSkippedHourGivesZero", CentralEurope(), DateTime(2026, 3, 29, 2), 0 },
        TConversionCase {
            "EndOfSkippedHourIsDaylight", CentralEurope(), DateTime(2026, 3, 29, 3), DateTime(2026, 3, 29, 1) },
        TConversionCase {
            "SouthernJanuaryIsDaylight", EasternAustralia(), DateTime(2026, 1, 1, 12), DateTime(2026, 1, 1, 1) },
        TConversionCase { "SouthernRepeatedHourReadsAsStandard", EasternAustralia(), DateTime(2026, 4, 5, 2, 30),
            DateTime(2026, 4, 4, 16, 30) },
        TConversionCase { "NegativeSavingRepeatedStretchPrecedesStart", NegativeSaving(), DateTime(2026, 10, 25, 1, 30),
            DateTime(2026, 10, 25, 0, 30) },
        TConversionCase { "NegativeSavingSkippedStretchFollowsEnd", NegativeSaving(), DateTime(2026, 3, 29, 1, 30), 0 },
        TConversionCase {
            "NegativeSavingWinterIsDaylight", NegativeSaving(), DateTime(2026, 1, 1, 12), DateTime(2026, 1, 1, 12) },
        TConversionCase {
            "NegativeSavingSummerIsStandard", NegativeSaving(), DateTime(2026, 7, 1, 12), DateTime(2026, 7, 1, 11) }),
    CaseName());

// NowAsUTC() must take the clock's UTC reading rather than convert its local one: both instants
// share the local time 02:30, yet each comes back unchanged.
TEST(NowAsUtc, IsRightInBothOccurrencesOfTheRepeatedHour)
{
    FakeClock clock;
    clock.local = DateTime(2026, 10, 25, 2, 30);
    for (const double utc : { DateTime(2026, 10, 25, 0, 30), DateTime(2026, 10, 25, 1, 30) }) {
        clock.utc = utc;
        EXPECT_DOUBLE_EQ(NowAsUTC(clock), utc);
    }
    // Reading the local time back cannot tell the two apart: it gives the second one for both.
    EXPECT_NEAR(ZoneTimeToUTC(CentralEurope(), clock.local), DateTime(2026, 10, 25, 1, 30), 1e-9);
}

} // namespace
