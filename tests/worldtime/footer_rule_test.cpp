/*
 * Checks ParsePosixTz, which reads POSIX TZ rule text, and WindowsRuleFromPosix, which turns the
 * parsed rule into a TIME_ZONE_INFORMATION fitted over FitYears. Each footer case compares the
 * bias, the daylight bias and both transition dates with an expected zone. The cases cover zones
 * without daylight time, the default 02:00 change time, minutes in change times, hours of 24 and
 * beyond or below zero, and a negative saving. The parsing cases list texts that must be accepted
 * or rejected. Two further tests check the parsed offsets and how the Julian day forms treat 29
 * February.
 */
#include "worldtime/posix_tz.h"
#include "worldtime/windows_rule_fit.h"

#include "test_zones.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

// The fit looks at these years only, so cases whose shifted weekday fails in some years depend on
// which years are in the span.
constexpr TYearSpan FitYears { 2026, 2036 };

// Keeps the rule's date fields and overwrites only the time of day.
SYSTEMTIME At(SYSTEMTIME rule, int hour, int minute, int second = 0, int ms = 0)
{
    rule.wHour = static_cast<std::uint16_t>(hour);
    rule.wMinute = static_cast<std::uint16_t>(minute);
    rule.wSecond = static_cast<std::uint16_t>(second);
    rule.wMilliseconds = static_cast<std::uint16_t>(ms);
    return rule;
}

struct TFooterCase
{
    const char* name;
    const char* footer;
    TIME_ZONE_INFORMATION expected;
};

class FooterRule : public testing::TestWithParam<TFooterCase>
{ };

TEST_P(FooterRule, BecomesTheWindowsRule)
{
    const auto tz = ParsePosixTz(QString::fromLatin1(GetParam().footer));
    ASSERT_TRUE(tz) << GetParam().footer;
    const TIME_ZONE_INFORMATION rule = WindowsRuleFromPosix(*tz, FitYears);
    const TIME_ZONE_INFORMATION& expected = GetParam().expected;
    EXPECT_EQ(rule.Bias, expected.Bias);
    // The standard bias is always 0 because the whole standard offset is held in Bias.
    EXPECT_EQ(rule.StandardBias, 0);
    EXPECT_EQ(rule.DaylightBias, expected.DaylightBias);
    EXPECT_EQ(rule.DaylightDate, expected.DaylightDate);
    EXPECT_EQ(rule.StandardDate, expected.StandardDate);
}

// Bias is in minutes west of UTC, so the east offset -5:45 gives -345 and 9:30 west gives 570. A
// change time of 24 becomes 23:59:59.999 on the same day rather than midnight of the next.
INSTANTIATE_TEST_SUITE_P(Forms, FooterRule,
    testing::Values(TFooterCase { "NoDaylightTime", "<+0545>-5:45", Zone(-345, 0, {}, {}) },
        TFooterCase { "NoDaylightTimeWestOfGreenwich", "<-0930>9:30", Zone(570, 0, {}, {}) },
        TFooterCase { "DefaultTimeIsTwoOClock", "CET-1CEST,M3.5.0,M10.5.0/3", CentralEurope() },
        TFooterCase { "DaylightNameWithoutDatesTakesTheCustomaryDates", "EST5EDT",
            Zone(300, -60, EveryYear(3, 2, 0, 2), EveryYear(11, 1, 0, 2)) },
        TFooterCase { "HalfHourSavingOfLordHowe", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
            Zone(-630, -30, EveryYear(10, 1, 0, 2), EveryYear(4, 1, 0, 2)) },
        TFooterCase { "MinutesInTimesOfChatham", "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45",
            Zone(-765, -60, EveryYear(9, 5, 0, 2, 45), EveryYear(4, 1, 0, 3, 45)) },
        TFooterCase { "TwentyFourHoursOfSantiagoIsTheDaysLastMillisecond", "<-04>4<-03>,M9.1.6/24,M4.1.6/24",
            Zone(240, -60, At(EveryYear(9, 1, 6, 0), 23, 59, 59, 999), At(EveryYear(4, 1, 6, 0), 23, 59, 59, 999)) },
        TFooterCase { "TwentyFourHoursOfCairoAtTheEnd", "EET-2EEST,M4.5.5/0,M10.5.4/24",
            Zone(-120, -60, EveryYear(4, 5, 5, 0), At(EveryYear(10, 5, 4, 0), 23, 59, 59, 999)) },
        TFooterCase { "NegativeSavingSwapsTheRoles", "IST-1GMT0,M10.5.0,M3.5.0/1",
            Zone(0, -60, EveryYear(3, 5, 0, 1), EveryYear(10, 5, 0, 2)) },
        // 23:00 on the day before the last Sunday is the last Saturday in all years but those in which
        // 31 March is a Saturday (2029, 2035).
        TFooterCase { "MinusOneHourBecomesTheLastSaturday", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0",
            Zone(120, -60, EveryYear(3, 5, 6, 23), EveryYear(10, 5, 0, 0)) },
        // The Friday after the fourth Thursday is the fourth Friday unless March begins on a Friday.
        TFooterCase { "TwentySixHoursBecomesTheFourthFriday", "IST-2IDT,M3.4.4/26,M10.5.0",
            Zone(-120, -60, EveryYear(3, 4, 5, 2), EveryYear(10, 5, 0, 2)) },
        TFooterCase { "FiftyHoursBecomesTheLastSaturday", "EET-2EEST,M3.4.4/50,M10.4.4/50",
            Zone(-120, -60, EveryYear(3, 5, 6, 2), EveryYear(10, 5, 6, 2)) }),
    CaseName());

struct TParseCase
{
    const char* name;
    const char* text;
    bool valid;
};

class PosixTzParsing : public testing::TestWithParam<TParseCase>
{ };

TEST_P(PosixTzParsing, AcceptsOnlyWellFormedRules)
{
    EXPECT_EQ(ParsePosixTz(QString::fromLatin1(GetParam().text)).has_value(), GetParam().valid) << GetParam().text;
}

// Hours in a change time may run from -167 to 167. AB3 fails because a name needs at least three
// letters.
INSTANTIATE_TEST_SUITE_P(Texts, PosixTzParsing,
    testing::Values(TParseCase { "PlainName", "UTC0", true },
        TParseCase { "QuotedNames", "<-03>3<-02>,M3.2.0,M11.1.0", true },
        TParseCase { "JulianDays", "AAA3BBB,J60/2,300/-1", true },
        TParseCase { "NegativeTimeUpTo167Hours", "AAA3BBB,M3.2.0/-167,M11.1.0/167", true },
        TParseCase { "Empty", "", false }, TParseCase { "ShortName", "AB3", false },
        TParseCase { "MissingOffset", "CET", false }, TParseCase { "OneDateOnly", "CET-1CEST,M3.5.0", false },
        TParseCase { "WeekSix", "CET-1CEST,M3.6.0,M10.5.0", false },
        TParseCase { "WeekdaySeven", "CET-1CEST,M3.5.7,M10.5.0", false },
        TParseCase { "MonthThirteen", "CET-1CEST,M13.5.0,M10.5.0", false },
        TParseCase { "JulianZero", "CET-1CEST,J0,J300", false },
        TParseCase { "TrailingText", "CET-1CEST,M3.5.0,M10.5.0/3x", false },
        TParseCase { "UnclosedQuote", "<+03-3", false }),
    CaseName());

TEST(PosixTz, ReadsOffsetsEastOfUtcAndRuleDates)
{
    const auto tz = ParsePosixTz(u"<+1030>-10:30<+11>-11,M10.1.0,J60/-1:30");
    ASSERT_TRUE(tz);
    // Offsets are kept in seconds east of UTC, the opposite sign to the text: -10:30 gives 37800.
    EXPECT_EQ(tz->stdOffset, 37800);
    EXPECT_EQ(tz->dstOffset, 39600);
    EXPECT_EQ(tz->start.month, 10);
    // M10.1.0 names no time, so it takes the default 02:00, which is 7200 s.
    EXPECT_EQ(tz->start.time, 7200);
    EXPECT_EQ(tz->end.form, TPosixDate::Form::JulianSkippingLeapDay);
    EXPECT_EQ(tz->end.day, 60);
    // J60/-1:30 means day 60 counted without 29 February, at -1:30, which is -5400 s.
    EXPECT_EQ(tz->end.time, -5400);
}

TEST(PosixTz, JulianDaysCountOrSkipTheLeapDay)
{
    TPosixDate skipping;
    skipping.form = TPosixDate::Form::JulianSkippingLeapDay;
    skipping.day = 60;
    TPosixDate counting;
    counting.form = TPosixDate::Form::JulianZeroBased;
    counting.day = 59;
    EXPECT_EQ(RuleDay(skipping, 2028), RuleDay(counting, 2028) + 1) << "J60 is 1 March, day 59 is 29 February";
    EXPECT_EQ(RuleDay(skipping, 2027), RuleDay(counting, 2027)) << "both are 1 March in a common year";
}

} // namespace
