/*
 * Checks SystemClock's readings, which are days and fractions of a day counted from 30 December
 * 1899, against Qt within two seconds (2.0 / 86400 days). It also checks its tick counter, and
 * that the local reading follows TZ changes made at run time.
 */
#include "platform/linux/system_clock.h"

#include <QDateTime>
#include <ctime>
#include <gtest/gtest.h>

TEST(SystemClock, UtcAndLocalAgreeWithQt)
{
    SystemClock clock;
    const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const double qtUtc = origin.msecsTo(QDateTime::currentDateTimeUtc()) / 86400000.0;
    EXPECT_NEAR(clock.UtcNow(), qtUtc, 2.0 / 86400);

    const QDateTime local = QDateTime::currentDateTime();
    // The local wall time is rebuilt as if it were UTC, so its distance from the origin is the
    // local day count.
    const double qtLocal = origin.msecsTo(QDateTime(local.date(), local.time(), Qt::UTC)) / 86400000.0;
    EXPECT_NEAR(clock.LocalNow(), qtLocal, 2.0 / 86400);
}

TEST(SystemClock, TickCountAdvances)
{
    SystemClock clock;
    const std::uint32_t first = clock.TickCount();
    const std::uint32_t second = clock.TickCount();
    // Unsigned subtraction keeps the difference small even if the counter wraps between the two
    // reads.
    EXPECT_LT(second - first, 1000u);
}

// A zone changed while the program runs is seen at the next reading (glibc keeps the first zone otherwise).
TEST(SystemClock, LocalTimeFollowsAChangedZone)
{
    const QByteArray saved = qgetenv("TZ");
    SystemClock clock;
    qputenv("TZ", "UTC");
    EXPECT_NEAR(clock.LocalNow() - clock.UtcNow(), 0.0, 2.0 / 86400);
    qputenv("TZ", "Asia/Tokyo");
    // Tokyo is nine hours ahead: 9 / 24 = 0.375 days.
    EXPECT_NEAR(clock.LocalNow() - clock.UtcNow(), 9.0 / 24, 2.0 / 86400);
    qputenv("TZ", saved);
    // tzset makes the C library reread the restored TZ for the rest of the process.
    tzset();
}
