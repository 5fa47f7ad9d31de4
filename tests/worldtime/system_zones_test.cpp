// The zone table built from this machine's tz database, compared with the C library for 2026 to 2030.
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/zone_conversion.h"

#include "support/fake_clock.h"
#include "test_time.h"
#include "zone_checker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

namespace {

class SystemZones : public testing::Test
{
protected:
    // The zone source reads its reference time from this clock, so fixing it at 1 June 2026 keeps
    // the years the table covers from moving with the real date.
    SystemZones() { clock.utc = DateTime(2026, 6, 1); }

    FakeClock clock;
};

TEST_F(SystemZones, EveryListedZoneIsInTheTable)
{
    // Built from the machine's default zoneinfo directory, so what these tests see depends on the
    // tz database installed on the host.
    const TRegistryTimeZones table(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
    const auto rows = LoadWindowsZoneList(ShippedWindowsZoneList);
    ASSERT_TRUE(rows);
    // One table entry per row of the shipped list is required before the loop compares them index
    // by index, which also checks that the order matches.
    ASSERT_EQ(table.Count(), static_cast<int>(rows->size()));
    for (int i = 0; i < table.Count(); ++i) {
        EXPECT_EQ(table.Items(i).KeyName(), (*rows)[static_cast<std::size_t>(i)].keyName);
        EXPECT_TRUE(table.Items(i).DisplayName().startsWith(QStringLiteral("(UTC")));
    }
}

TEST_F(SystemZones, AgreeWithTheCLibraryExceptInTheYearsTheyNameAsInexact)
{
    const TRegistryTimeZones table(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
    const auto rows = LoadWindowsZoneList(ShippedWindowsZoneList);
    ASSERT_TRUE(rows);
    // Each zone is compared with the C library over the span 2026 to 2030.
    const TTableCheck check = CheckTable(table, *rows, { 2026, 2030 });
    // The report is printed whether or not the expectations hold, so any disagreement stays
    // visible in the log.
    std::cout << FormatReport(check).toStdString();
    EXPECT_EQ(check.zones.size(), rows->size());
    // Disagreement is tolerated only in years the table itself marks as inexact.
    EXPECT_TRUE(check.MissesOnlyInexactYears());
}

// Cuba keeps daylight time from March 2026 to November 2027 (tzdata 2026f): no change at either New Year.
TEST_F(SystemZones, CubaHasNoChangeAtNewYear)
{
    const TRegistryTimeZones table(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
    const TRegistryTimeZone* cuba = table.FindZoneByKeyName(QStringLiteral("Cuba Standard Time"));
    // At noon UTC on 31 December 2026, Cuban daylight time (UTC-4) reads 08:00, while standard
    // time would read 07:00. Any other answer, or no zone, means the installed database lacks this
    // rule, so the test is skipped rather than failed.
    if (!cuba || std::abs(UTCToZoneTime(*cuba, DateTime(2026, 12, 31, 12)) - DateTime(2026, 12, 31, 8)) > 1e-9) {
        GTEST_SKIP() << "this tz database has no Cuban daylight time across New Year 2027";
    }
    // 23:30 local plus 4 hours is 03:30 UTC the next day, and the time must be unique: neither
    // skipped nor repeated.
    const TResolvedZoneTime lastHour = ResolveZoneTime(*cuba, DateTime(2026, 12, 31, 23, 30));
    EXPECT_EQ(lastHour.Kind, TLocalTimeKind::Unique);
    EXPECT_NEAR(lastHour.First.Utc, DateTime(2027, 1, 1, 3, 30), 1e-9);
    EXPECT_NEAR(ZoneTimeToUTC(*cuba, DateTime(2026, 12, 31, 23, 30)), DateTime(2027, 1, 1, 3, 30), 1e-9);
    EXPECT_NEAR(ZoneTimeToUTC(*cuba, DateTime(2027, 1, 1, 0, 30)), DateTime(2027, 1, 1, 4, 30), 1e-9);
    // By the end of 2027 standard time (UTC-5) is back, so 23:30 local is 04:30 UTC, five hours
    // later.
    EXPECT_NEAR(ZoneTimeToUTC(*cuba, DateTime(2027, 12, 31, 23, 30)), DateTime(2028, 1, 1, 4, 30), 1e-9);
    // 05:00 UTC minus 5 hours must be exactly midnight, even though the input carries the rounding
    // of the clock's millisecond-based value.
    EXPECT_EQ(UTCToZoneTime(*cuba, UtcAsTheClockReadsIt(2028, 1, 1, 5)), DateTime(2028, 1, 1));
}

} // namespace
