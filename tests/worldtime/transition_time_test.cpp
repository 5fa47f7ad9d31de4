/*
 * Tests TransitionTime, which turns a Windows-style rule into a date-time for a given year, and
 * DaylightRule, which pairs a zone's daylight start and end into one period with its two offsets.
 * An exhaustive test checks every month, weekday and occurrence from 2000 to 2040 against dates
 * found by walking QDate's calendar. Table-driven cases then cover the last-in-month rule, times
 * with milliseconds, one-year rules, and out-of-range fields that must give no date.
 */
#include "worldtime/transition_time.h"

#include "test_time.h"
#include "test_zones.h"

#include <QDate>

#include <gtest/gtest.h>

#include "case_name.h"

#include <optional>
#include <vector>

namespace {

// The days of a month that fall on a weekday (0 = Sunday), found by walking the calendar.
std::vector<int> WeekdaysOfMonth(int year, int month, int weekday)
{
    std::vector<int> days;
    for (QDate d(year, month, 1); d.month() == month; d = d.addDays(1)) {
        // QDate numbers Monday 1 to Sunday 7, so % 7 turns Sunday into 0 to match the rule's
        // weekday numbering.
        if (d.dayOfWeek() % 7 == weekday) {
            days.push_back(d.day());
        }
    }
    return days;
}

TEST(TransitionTime, EveryOccurrenceMatchesTheCalendarFrom2000To2040)
{
    for (int year = 2000; year <= 2040; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int weekday = 0; weekday < 7; ++weekday) {
                const auto days = WeekdaysOfMonth(year, month, weekday);
                for (int occurrence = 1; occurrence <= 5; ++occurrence) {
                    // Every weekday occurs at least four times in a month, so occurrences 1 to 4
                    // index the list directly, while 5 means the last one. For example, February
                    // 2026's Sundays are 1, 8, 15 and 22, so occurrence 5 gives the 22nd.
                    const int day = occurrence == 5 ? days.back() : days[static_cast<std::size_t>(occurrence - 1)];
                    // Rule's default hour is 2, which is why the expected value is 02:00 on that
                    // day.
                    const auto result = TransitionTime(Rule(month, occurrence, weekday), year);
                    ASSERT_TRUE(result) << year << "-" << month << " weekday " << weekday << " #" << occurrence;
                    EXPECT_DOUBLE_EQ(*result, DateTime(year, month, day, 2))
                        << year << "-" << month << " weekday " << weekday << " #" << occurrence;
                }
            }
        }
    }
}

struct TRuleCase
{
    const char* name;
    SYSTEMTIME rule;
    int year;
    // Left empty when the rule must give no date in that year.
    std::optional<double> expected;
};

class TransitionTimeCases : public testing::TestWithParam<TRuleCase>
{ };

TEST_P(TransitionTimeCases, GivesTheDateOrNone)
{
    const TRuleCase& c = GetParam();
    const auto result = TransitionTime(c.rule, c.year);
    // Presence has to match first, because the value is only dereferenced when a date is expected.
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_DOUBLE_EQ(*result, *c.expected);
    }
}

// The last Thursday (weekday 4) of October 2026 is the 29th, since 1 October is a Thursday. For
// one-year rules the day field is the day of the month, and the weekday field does not move it:
// weekday 6 still gives 14 March. Fields outside their ranges, including hour 24, give no date
// rather than a rolled-over one.
INSTANTIATE_TEST_SUITE_P(Rules, TransitionTimeCases,
    testing::Values(
        // February 2026 has four Sundays (1, 8, 15, 22); March 2026 has five (1 ... 29).
        TRuleCase { "LastInMonthWithFourOccurrencesIsTheFourth", Rule(2, 5, 0), 2026, DateTime(2026, 2, 22, 2) },
        TRuleCase { "LastInMonthWithFiveOccurrencesIsTheFifth", Rule(3, 5, 0), 2026, DateTime(2026, 3, 29, 2) },
        TRuleCase { "FirstWhenTheFirstIsThatWeekdayIsTheFirst", Rule(3, 1, 0), 2026, DateTime(2026, 3, 1, 2) },
        // 1 June 2026 is a Monday.
        TRuleCase {
            "FirstWhenTheFirstIsTheFollowingWeekdayIsTheSeventh", Rule(6, 1, 0), 2026, DateTime(2026, 6, 7, 2) },
        TRuleCase { "TimeOfDayKeepsItsMilliseconds", Rule(10, 5, 4, 23, 59, 59, 999), 2026,
            DateTime(2026, 10, 29, 23, 59, 59, 999) },
        TRuleCase { "OneYearRuleGivesItsDateInItsYear", Rule(3, 14, 6, 0, 0, 0, 0, 2027), 2027, DateTime(2027, 3, 14) },
        TRuleCase { "OneYearRuleGivesNoneInAnotherYear", Rule(3, 14, 0, 0, 0, 0, 0, 2027), 2026, std::nullopt },
        TRuleCase { "OneYearRuleWithAnImpossibleDayGivesNone", Rule(2, 30, 0, 0, 0, 0, 0, 2027), 2027, std::nullopt },
        TRuleCase { "MonthZeroGivesNone", Rule(0, 1, 0), 2026, std::nullopt },
        TRuleCase { "OccurrenceZeroGivesNone", Rule(3, 0, 0), 2026, std::nullopt },
        TRuleCase { "OccurrenceSixGivesNone", Rule(3, 6, 0), 2026, std::nullopt },
        TRuleCase { "HourTwentyFourGivesNone", Rule(3, 5, 0, 24), 2026, std::nullopt }),
    CaseName());

TEST(DaylightRule, NeedsBothDatesAndGivesBothOffsets)
{
    TIME_ZONE_INFORMATION info;
    info.Bias = -60;
    info.StandardBias = 5;
    info.DaylightBias = -60;
    info.DaylightDate = Rule(3, 5, 0, 2);
    // With only the daylight start set, there is no period.
    EXPECT_FALSE(DaylightRule(info, 2026)) << "no end date";
    info.StandardDate = Rule(10, 5, 0, 3);
    const auto period = DaylightRule(info, 2026);
    ASSERT_TRUE(period);
    EXPECT_DOUBLE_EQ(period->Start(), DateTime(2026, 3, 29, 2));
    EXPECT_DOUBLE_EQ(period->End(), DateTime(2026, 10, 25, 3));
    EXPECT_EQ(period->StdOffset, -55);
    // Each offset is Bias plus its own extra bias: -60 + 5 = -55 for standard time and -60 + -60 =
    // -120 for daylight time.
    EXPECT_EQ(period->DltOffset, -120);
    // Turning the end into a one-year rule for 2027 leaves 2026 without an end date, so that year
    // has no period.
    info.StandardDate.wYear = 2027;
    EXPECT_FALSE(DaylightRule(info, 2026)) << "the end is a one-year date of another year";
}

} // namespace
