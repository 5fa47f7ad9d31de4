/*
 * Checks two time-of-day text helpers. TimeFormatWithoutZone is expected to drop zone letters,
 * whether short or long and before or after the time, while keeping AM/PM and quoted text, and to
 * give HH:mm:ss when the zone was all there was. TimeOfDayText formats the fractional part of a
 * day value and is expected to round to the millisecond.
 */
#include "timetext/time_of_day_text.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One second as a fraction of a day; day values keep the time of day after the point, at 86400
// seconds a day.
constexpr double Second = 1.0 / 86400;

} // namespace

TEST(TimeOfDayText, FormatLosesOnlyTheZone)
{
    struct Case
    {
        const char* name;
        const char* format;
        const char* kept;
    };
    const Case cases[] = {
        { "zone after the time", "HH:mm:ss t", "HH:mm:ss" },
        { "twelve-hour clock keeps AM/PM", "h:mm:ss AP t", "h:mm:ss AP" },
        { "long zone name before the time", "tttt HH:mm:ss", "HH:mm:ss" },
        { "quoted t stays", "HH 'at' mm:ss t", "HH 'at' mm:ss" },
        { "nothing but the zone", "t", "HH:mm:ss" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimeFormatWithoutZone(QString::fromLatin1(c.format)), QString::fromLatin1(c.kept));
    }
}

TEST(TimeOfDayText, RoundsToTheMillisecond)
{
    const QLocale c = QLocale::c();
    const QString format = QStringLiteral("HH:mm:ss");
    // 46000.5 is noon of a day, and five Second steps on top of it give 12:00:05.
    EXPECT_EQ(TimeOfDayText(46000.5 + 5 * Second, format, c), QStringLiteral("12:00:05"));
    EXPECT_EQ(TimeOfDayText(46000.0, format, c), QStringLiteral("00:00:00"));
    // A tenth of a millisecond before midnight is under half a millisecond, so rounding lands on
    // the next day's 00:00:00 and not on 23:59:59.
    EXPECT_EQ(TimeOfDayText(46000.0 - 0.0001 * Second, format, c), QStringLiteral("00:00:00")); // rounds to midnight
}
