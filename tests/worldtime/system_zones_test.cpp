// The zone table built from this machine's tz database, compared with the C library for 2026 to 2030.
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"

#include "support/fake_clock.h"
#include "test_time.h"
#include "zone_checker.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

class SystemZones : public testing::Test
{
protected:
    SystemZones() { clock.utc = DateTime(2026, 6, 1); }

    FakeClock clock;
};

TEST_F(SystemZones, EveryListedZoneIsInTheTable)
{
    const TRegistryTimeZones table(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
    const auto rows = LoadWindowsZoneList(ShippedWindowsZoneList);
    ASSERT_TRUE(rows);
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
    const TTableCheck check = CheckTable(table, *rows, { 2026, 2030 });
    std::cout << FormatReport(check).toStdString();
    EXPECT_EQ(check.zones.size(), rows->size());
    EXPECT_TRUE(check.MissesOnlyInexactYears());
}

} // namespace
