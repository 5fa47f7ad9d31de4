/*
 * Tests the pure functions behind the schedule and the clock display. They turn day counts into
 * text, truncate fractional days, map frequencies to interval hours, and decide the last/next
 * texts and whether a sync is due. The remaining tests cover the failure backoff across tick
 * wraparound and the real-time text. Times are measured in days, so spans are written as fractions
 * of one day.
 */
#include "timesync/day_count.h"
#include "timesync/sync_schedule.h"
#include "timesync/sync_schedule_backoff.h"
#include "timesync/time_sync.h"
#include "timesync/time_sync_display.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// One hour and one second expressed as fractions of a day.
constexpr double Hour = 1.0 / 24;
constexpr double Second = 1.0 / 86400;

} // namespace

TEST(DayCountText, NamesEachSpanOfWholeDays)
{
    struct Case
    {
        const char* name;
        std::int64_t days;
        const char* text;
    };
    // Spans further back than 30000 days read "Never"; the future has no such limit up to 744
    // days. Only -1, 0 and 1 get words of their own.
    const Case cases[] = {
        { "far past is never", -30001, "Never" },
        { "oldest count still in days", -30000, "30000 days ago" },
        { "two days back counts", -2, "2 days ago" },
        { "one day back", -1, "Yesterday" },
        { "within a day", 0, "Today" },
        { "one day ahead", 1, "Tomorrow" },
        { "two days ahead counts", 2, "In 2 days" },
        { "far future still counts", 744, "In 744 days" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayCountText(c.days), QString::fromLatin1(c.text));
    }
}

TEST(DayCountText, WholeDaysTruncateTowardZeroAndClamp)
{
    struct Case
    {
        const char* name;
        double days;
        std::int64_t whole;
    };
    // Truncation is toward zero, so -1.25 gives -1, not -2. Results are clamped to ±1e9, and NaN
    // gives 0.
    const Case cases[] = {
        { "30 hours back is one day", -1.25, -1 },
        { "20 hours back is today", -20 * Hour, 0 },
        { "just short of two days", 1.999, 1 },
        { "huge spans are clamped", 1e300, 1000000000 },
        { "huge past spans are clamped", -1e300, -1000000000 },
        { "not a number counts as none", std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeDays(c.days), c.whole);
    }
}

TEST(SyncSchedule, IntervalPerFrequencyWithUnknownOnesManual)
{
    struct Case
    {
        const char* name;
        int frequency;
        int hours;
    };
    // Frequencies 0 to 4 map to 0, 1, 24, 168 and 744 hours. Any other value is treated as 0,
    // meaning manual.
    const Case cases[] = {
        { "manually", 0, 0 },
        { "every hour", 1, 1 },
        { "daily", 2, 24 },
        { "weekly", 3, 168 },
        { "monthly is 31 days", 4, 744 },
        { "above the list is manual", 5, 0 },
        { "negative is manual", -1, 0 },
        { "far out is manual", std::numeric_limits<int>::max(), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SyncIntervalHours(c.frequency), c.hours);
    }
}

TEST(SyncSchedule, TextsAndDueness)
{
    struct Case
    {
        const char* name;
        int hours;
        double age;
        const char* last;
        const char* next;
        bool due;
    };
    // Age is in days since the last sync, and a sync is due once the age reaches the interval. For
    // a weekly interval at 30 hours, 7 - 1.25 = 5.75 days remain, which truncates to "In 5 days".
    // Interval 0 is never due, however old the sync, and a negative age is not due.
    const Case cases[] = {
        { "daily 23 hours ago", 24, 23 * Hour, "Today", "Today", false },
        { "daily 24 hours ago is due", 24, 1.0, "Yesterday", "Today", true },
        { "weekly 3 days ago", 168, 3.0, "3 days ago", "In 4 days", false },
        { "manual long ago is never due", 0, 400.0, "400 days ago", "Manually", false },
        { "hourly never synchronized", 1, 46000.5, "Never", "Never", true },
        { "hourly unreadable counts as now", 1, 0.0, "Today", "Today", false },
        { "30 hours ago is yesterday", 168, 30 * Hour, "Yesterday", "In 5 days", false },
        { "hourly one second short", 1, Hour - Second, "Today", "Today", false },
        { "monthly 31 days ago is due", 744, 31.0, "31 days ago", "Today", true },
        { "a future sync is not due", 1, -2.0, "In 2 days", "In 2 days", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LastSyncText(c.age), QString::fromLatin1(c.last));
        EXPECT_EQ(NextSyncText(c.hours, c.age), QString::fromLatin1(c.next));
        EXPECT_EQ(SyncIsDue(c.hours, c.age), c.due);
    }
}

TEST(SyncBackoff, DoublesFromOneMinuteUpToTheIntervalAndAtMostAnHour)
{
    struct Case
    {
        const char* name;
        int intervalHours;
        int failures;
        std::uint32_t delay;
    };
    constexpr std::uint32_t Minute = 60000;
    // The delay is one minute doubled per later failure: the sixth gives 2^5 = 32 minutes. The
    // seventh would give 64 but is capped at 60.
    const Case cases[] = {
        { "none before a failure", 1, 0, 0 },
        { "one minute after the first", 1, 1, Minute },
        { "two after the second", 1, 2, 2 * Minute },
        { "32 after the sixth", 24, 6, 32 * Minute },
        { "an hour after the seventh", 24, 7, 60 * Minute },
        { "never beyond an hour", 744, 20, 60 * Minute },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSyncBackoff backoff;
        for (int i = 0; i < c.failures; ++i) {
            backoff.Failed(1000, c.intervalHours);
        }
        EXPECT_EQ(backoff.Delay(), c.delay);
        EXPECT_EQ(backoff.Allows(1000 + c.delay), true);
        // Before the delay has run out a query is refused. With no failures the delay is 0, so
        // even tick 999 is allowed.
        EXPECT_EQ(backoff.Allows(1000 + c.delay - 1), c.delay == 0);
    }
}

TEST(SyncBackoff, WaitsAcrossTheTickWrapAndResets)
{
    TSyncBackoff backoff;
    // Adding the wait to a tick 1000 short of the 32-bit maximum wraps past 0. The checks pass
    // only if elapsed time is measured with wrapping unsigned subtraction.
    const std::uint32_t nearWrap = 0xFFFFFFFFu - 1000;
    backoff.Failed(nearWrap, 1);
    EXPECT_FALSE(backoff.Allows(nearWrap + 30000));
    EXPECT_TRUE(backoff.Allows(nearWrap + 60000)); // the sum wraps past 0
    // Reset drops the delay to 0 and allows a query at once.
    backoff.Reset();
    EXPECT_EQ(backoff.Delay(), 0u);
    EXPECT_TRUE(backoff.Allows(nearWrap));
}

TEST(SyncDisplay, ClockTexts)
{
    // The C locale keeps the digits and separators fixed whatever the machine's locale is.
    const QLocale c = QLocale::c();
    const QString format = QStringLiteral("HH:mm:ss");
    // The unmeasured marker gives dashes. Otherwise real time is local time minus the offset: an
    // offset of -90 s turns noon into 12:01:30.
    EXPECT_EQ(RealTimeText(46000.5, TTimeSync::UnmeasuredOffset, format, c), QStringLiteral("- - : - - : - -"));
    EXPECT_EQ(RealTimeText(46000.5, -90 * Second, format, c), QStringLiteral("12:01:30"));
    EXPECT_EQ(RealTimeText(46000.5, 0, format, c), QStringLiteral("12:00:00"));
}
