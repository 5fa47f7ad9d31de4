// The worked-time text, the work sessions' texts and the adjustment field.
#include "worktimer/adjust_field.h"
#include "worktimer/work_time_format.h"

#include <gtest/gtest.h>

// Checks the text helpers for worked time. FormatWorkTime writes hours with at least three digits
// and puts a sign before negative totals. SessionTimeText and SessionSeconds turn stored
// day-fraction times into a session's text and its whole seconds. The adjustment-field helpers
// open, step and read the hours:minutes:seconds field. The tables pin the edges: the largest
// 32-bit count, totals past it and blank positions.
TEST(FormatWorkTimeTest, Table)
{
    const struct
    {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        { 0, "000:00:00" },
        { 59, "000:00:59" },
        { 3600, "001:00:00" },
        { 3599999, "999:59:59" },
        { 3600000, "1000:00:00" },
        { 1234 * 3600 + 5 * 60 + 6, "1234:05:06" },
        { 2147483647, "596523:14:07" },
        { -3725, "-001:02:05" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatWorkTime(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
}

TEST(SessionTimeTextTest, RoundsToTheSecondAndDropsTheZone)
{
    const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    const double tenOClock = 46000 + 10.0 / 24; // 9 December 2025
    // A time a ten-thousandth of a second before ten still reads 10:00:00, so the text is rounded
    // to the nearest second rather than cut to 09:59:59.
    EXPECT_EQ(SessionTimeText(tenOClock - 0.0001 / 86400, locale), QStringLiteral("09/12/2025 10:00:00"));
    EXPECT_EQ(SessionTimeText(46000, locale), QStringLiteral("09/12/2025")); // midnight: the date alone
    EXPECT_EQ(SessionTimeText(std::nan(""), locale), QString());
    EXPECT_EQ(SessionTimeText(1e300, locale), QString());
    // 1.5 / 24 of a day is an hour and a half, which is 5400 seconds.
    EXPECT_EQ(SessionSeconds(tenOClock, tenOClock + 1.5 / 24), 5400);
}

TEST(AdjustFieldTest, OpensWholeAndStepsWithinItsPositions)
{
    EXPECT_EQ(AdjustFieldText(3725), QStringLiteral("001:02:05"));
    EXPECT_EQ(AdjustFieldText(-5), QStringLiteral("000:00:00"));
    EXPECT_EQ(AdjustFieldText(1234 * 3600 + 306), QStringLiteral("1234:05:06"));
    EXPECT_EQ(HourDigits(3725), 3);
    EXPECT_EQ(HourDigits(1234 * 3600), 4);
    EXPECT_EQ(HourDigits(-5), 3);
    EXPECT_EQ(StepHours(QStringLiteral("001:02:05"), +1), QStringLiteral("002:02:05"));
    EXPECT_EQ(StepHours(QStringLiteral("000:45:00"), -1), QStringLiteral("000:45:00"));
    // Stepping never grows the field: 999 has no fourth hour position to carry into, so the text
    // stays as it was.
    EXPECT_EQ(StepHours(QStringLiteral("999:00:00"), +1), QStringLiteral("999:00:00"));
    EXPECT_EQ(StepHours(QStringLiteral("9999:00:00"), +1), QStringLiteral("9999:00:00"));
    EXPECT_EQ(StepHours(QStringLiteral("1234:05:06"), +1), QStringLiteral("1235:05:06"));
}

TEST(AdjustFieldTest, ReadsIn64BitsAndRefusesTooLargeTotals)
{
    const struct
    {
        const char* text;
        std::optional<int> seconds;
    } cases[] = {
        { "003:02:05", 10925 }, { "1234:05:06", 4442706 }, // whole, not 123:05:06
        { "000:99:99", 6039 }, { "596523:14:07", 2147483647 }, { "596523:14:08", std::nullopt },
        { "999999:59:59", std::nullopt }, { "0 1:0 :  ", 3600 }, // empty positions count as 0
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldSeconds(QString::fromLatin1(c.text)), c.seconds) << c.text;
    }
    EXPECT_EQ(TooLargeTotalText(), QStringLiteral("The total time cannot exceed 596523:14:07!"));
}
