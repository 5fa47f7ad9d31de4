/*
 * Tests TDateTime, which holds an instant as a fractional day count from 1899-12-30, against Qt's
 * UTC date-times. Its conversions to and from Unix milliseconds, wall milliseconds and Unix
 * seconds must match QDate's calendar, round to the nearest millisecond and come back unchanged.
 * ToQDateTimeSeconds must show the wall time as it is written, marked UTC, to the nearest second.
 * The boundary instants cover negative day numbers, a leap day, year ends, the 2038 limit and the
 * far future.
 */
#include "moment/date_time.h"

#include "worldtime/case_name.h"
#include "worldtime/test_time.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Builds Unix milliseconds through Qt alone, so each boundary instant is named without using the
// code under test.
qint64 UtcMs(int year, int month, int day, int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC).toMSecsSinceEpoch();
}

struct TInstantCase
{
    const char* name;
    qint64 unixMs;
};

class DateTimeInstants : public testing::TestWithParam<TInstantCase>
{ };

// Milliseconds since 1970 and the date-time meet where QDate's calendar puts them, and come back unchanged.
TEST_P(DateTimeInstants, UnixMsAgreeWithQDateAndComeBack)
{
    const qint64 ms = GetParam().unixMs;
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    const TDateTime moment = TDateTime::FromUnixMs(ms);
    const double expected = DateTime(utc.date().year(), utc.date().month(), utc.date().day(), utc.time().hour(),
        utc.time().minute(), utc.time().second(), utc.time().msec());
    // The tolerance is a hundredth of a millisecond, because a day count held in a double does not
    // hit every millisecond exactly.
    EXPECT_NEAR(moment.Days(), expected, Millisecond / 100);
    EXPECT_EQ(moment.UnixMs(), ms);
    // A UTC QDateTime converted through UtcOf must land on exactly the same double as the
    // conversion from milliseconds.
    EXPECT_EQ(TDateTime::UtcOf(utc)->Days(), moment.Days());
    // WallMs counts milliseconds from day zero, so subtracting the epoch's day in milliseconds
    // must give the Unix milliseconds back.
    EXPECT_EQ(TDateTime(expected).WallMs() - UnixEpochDay * MsPerDay, ms);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, DateTimeInstants,
    testing::Values(TInstantCase { "UnixEpoch", 0 }, TInstantCase { "LastMsBeforeUnixEpoch", -1 },
        TInstantCase { "DayZeroOfTheDocument", UtcMs(1899, 12, 30, 0, 0, 0, 0) },
        TInstantCase { "BeforeDayZero", UtcMs(1899, 12, 29, 23, 59, 59, 999) },
        TInstantCase { "LeapDayNoon", UtcMs(2024, 2, 29, 12, 34, 56, 789) },
        TInstantCase { "LastMsOfAYear", UtcMs(2026, 12, 31, 23, 59, 59, 999) },
        TInstantCase { "Year2038Limit", UtcMs(2038, 1, 19, 3, 14, 8, 1) },
        TInstantCase { "FarFuture", UtcMs(2400, 12, 31, 23, 59, 59, 999) }),
    CaseName());

TEST(DateTime, MillisecondsRoundToTheNearest)
{
    const double noon = DateTime(2025, 6, 1, 12);
    // A tenth of a millisecond below noon rounds back to noon, while 0.6 ms above noon rounds to
    // the next millisecond.
    EXPECT_EQ(TDateTime(noon - Millisecond / 10).WallMs(), TDateTime(noon).WallMs());
    EXPECT_EQ(TDateTime(noon + 0.6 * Millisecond).WallMs(), TDateTime(noon).WallMs() + 1);
    EXPECT_EQ(TDateTime(noon - Millisecond / 10).UnixMs(), UtcMs(2025, 6, 1, 12, 0, 0, 0));
    // Rounding also holds below day zero: -0.5 days is minus half a day of milliseconds, and the
    // conversion back gives exactly -0.5.
    EXPECT_EQ(TDateTime(-0.5).WallMs(), -MsPerDay / 2);
    EXPECT_EQ(TDateTime::FromWallMs(-MsPerDay / 2).Days(), -0.5);
}

TEST(DateTime, SecondsWithTheirFractionAsTheSystemClockGivesThem)
{
    EXPECT_EQ(TDateTime::FromUnixSeconds(1.5).UnixUs(), 1500000);
    // 1.5 seconds is 1500000 microseconds. Minus 86400 seconds is one whole day before the epoch,
    // so the day count is exactly one lower.
    EXPECT_EQ(TDateTime::FromUnixSeconds(-86400.0).Days(), static_cast<double>(UnixEpochDay - 1));
}

TEST(DateTime, UtcOfAnOffsetDateTimeIsItsInstant)
{
    const QDateTime berlin(QDate(1970, 1, 1), QTime(1, 0), QTimeZone("Europe/Berlin"));
    ASSERT_TRUE(berlin.isValid());
    // 01:00 in Berlin on 1970-01-01 is midnight UTC, so the instant lands exactly on UnixEpochDay.
    // An invalid QDateTime yields no value at all.
    EXPECT_EQ(TDateTime::UtcOf(berlin)->Days(), static_cast<double>(UnixEpochDay));
    EXPECT_FALSE(TDateTime::UtcOf(QDateTime()).has_value());
}

struct TSecondsCase
{
    const char* name;
    double days;
    QDateTime expected;
};

class DateTimeAsQDateTime : public testing::TestWithParam<TSecondsCase>
{ };

TEST_P(DateTimeAsQDateTime, ShowsTheWallTimeToTheNearestSecond)
{
    const QDateTime shown = TDateTime(GetParam().days).ToQDateTimeSeconds();
    EXPECT_EQ(shown, GetParam().expected);
    // The result must be marked UTC, so Qt never shifts it to the local zone.
    EXPECT_EQ(shown.timeSpec(), Qt::UTC);
}

// The wall time is shown without applying any zone, so 02:30 on the day Berlin skips that hour
// stays 02:30. A value just below an hour rounds up to the hour.
INSTANTIATE_TEST_SUITE_P(Boundaries, DateTimeAsQDateTime,
    testing::Values(TSecondsCase { "DayZero", 0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC) },
        TSecondsCase { "HalfADayBeforeDayZero", -0.5, QDateTime(QDate(1899, 12, 29), QTime(12, 0), Qt::UTC) },
        TSecondsCase { "JustBelowTheHourRoundsUp", DateTime(2025, 12, 9, 10) - Millisecond / 10,
            QDateTime(QDate(2025, 12, 9), QTime(10, 0), Qt::UTC) },
        TSecondsCase { "SkippedHourOfBerlinStaysAsWritten", DateTime(2025, 3, 30, 2, 30),
            QDateTime(QDate(2025, 3, 30), QTime(2, 30), Qt::UTC) },
        TSecondsCase { "LastSecondOfYear9999", DateTime(9999, 12, 31, 23, 59, 59),
            QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC) }),
    CaseName());

} // namespace
