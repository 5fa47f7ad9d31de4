// Local times that occur once, never or twice, and the turn of the year inside one stretch of daylight time.
#include "moment/calendar.h"
#include "support/fake_clock.h"
#include "test_time.h"
#include "test_zones.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/zone_conversion.h"
#include "zic_folder.h"

#include <gtest/gtest.h>

namespace {

// ResolveZoneTime() sorts a local time into three kinds. A unique time has both readings equal; a
// repeated one gives the earlier instant as First and the later as Second; a skipped one has no
// readings, so they are not checked. ZoneTimeToUTC() takes the standard-time reading: the second
// in central Europe, where daylight time comes first, and the first for NegativeSaving.
TEST(ResolveZoneTime, NamesEachKindWithItsReadings)
{
    struct Case
    {
        const char* name;
        TIME_ZONE_INFORMATION zone;
        double local;
        TLocalTimeKind kind;
        double first;
        double second;
        double adapted;
    };
    const Case cases[] = {
        { "winter is unique", CentralEurope(), DateTime(2026, 1, 10, 12), TLocalTimeKind::Unique,
            DateTime(2026, 1, 10, 11), DateTime(2026, 1, 10, 11), DateTime(2026, 1, 10, 11) },
        { "spring gap is skipped", CentralEurope(), DateTime(2026, 3, 29, 2, 30), TLocalTimeKind::Skipped, 0, 0, 0 },
        { "autumn hour is repeated, daylight first", CentralEurope(), DateTime(2026, 10, 25, 2, 30),
            TLocalTimeKind::Repeated, DateTime(2026, 10, 25, 0, 30), DateTime(2026, 10, 25, 1, 30),
            DateTime(2026, 10, 25, 1, 30) },
        { "negative saving repeats with standard first", NegativeSaving(), DateTime(2026, 10, 25, 1, 30),
            TLocalTimeKind::Repeated, DateTime(2026, 10, 25, 0, 30), DateTime(2026, 10, 25, 1, 30),
            DateTime(2026, 10, 25, 0, 30) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TResolvedZoneTime resolved = ResolveZoneTime(c.zone, c.local);
        EXPECT_EQ(resolved.Kind, c.kind);
        if (c.kind != TLocalTimeKind::Skipped) {
            EXPECT_NEAR(resolved.First.Utc, c.first, 1e-9);
            EXPECT_NEAR(resolved.Second.Utc, c.second, 1e-9);
        }
        EXPECT_NEAR(ZoneTimeToUTC(c.zone, c.local), c.adapted, 1e-9);
    }
}

// Long West keeps daylight time from March 2027 to November 2028: each year gets a rule of its own, and the turn of
// the year between them is no change of offset.
class AcrossNewYear : public testing::Test
{
protected:
    // Without zic the whole suite is skipped with its reason. The fake clock is set before the
    // source is built because the source is given that clock.
    void SetUp() override
    {
        if (!zic.Error().isEmpty()) {
            GTEST_SKIP() << zic.Error().toStdString();
        }
        clock.utc = DateTime(2026, 6, 1);
        table = std::make_unique<TRegistryTimeZones>(TTzdbZoneSource(clock, zic.Path(), FixtureZoneList()));
        zone = table->FindZoneByKeyName(QStringLiteral("Long West Standard Time"));
        ASSERT_NE(zone, nullptr);
    }

    TZicFolder zic;
    FakeClock clock;
    std::unique_ptr<TRegistryTimeZones> table;
    const TRegistryTimeZone* zone = nullptr;
};

TEST_F(AcrossNewYear, LastHourOfTheYearIsNotRepeated)
{
    // At 23:30 on 31 December the zone is four hours behind UTC, and half an hour into the new
    // year it still is: 03:30 and 04:30 UTC, so nothing repeats at the turn of the year.
    const TResolvedZoneTime resolved = ResolveZoneTime(*zone, DateTime(2027, 12, 31, 23, 30));
    EXPECT_EQ(resolved.Kind, TLocalTimeKind::Unique);
    EXPECT_NEAR(ZoneTimeToUTC(*zone, DateTime(2027, 12, 31, 23, 30)), DateTime(2028, 1, 1, 3, 30), 1e-9);
    EXPECT_NEAR(ZoneTimeToUTC(*zone, DateTime(2028, 1, 1, 0, 30)), DateTime(2028, 1, 1, 4, 30), 1e-9);
}

TEST_F(AcrossNewYear, MidnightAfterTheStretchBelongsToTheNewYear)
{
    // 05:00 UTC on 1 January 2029, after daylight time has ended, is local midnight, five hours
    // behind, and counts in 2029.
    const double local = UTCToZoneTime(*zone, UtcAsTheClockReadsIt(2029, 1, 1, 5));
    EXPECT_EQ(local, DateTime(2029, 1, 1));
    EXPECT_EQ(YearOf(local), 2029);
    EXPECT_NEAR(ZoneTimeToUTC(*zone, local), DateTime(2029, 1, 1, 5), 1e-9);
}

TEST_F(AcrossNewYear, EveryInstantIsOneOfItsLocalTimesReadings)
{
    int repeated = 0;
    int skippedFound = 0;
    // Every 10 minutes over the whole stretch, each instant's local time must resolve to a reading
    // that is that very instant.
    for (double utc = DateTime(2026, 12, 1); utc < DateTime(2029, 2, 1); utc += 10 * Minute) {
        const double local = UTCToZoneTime(*zone, utc);
        const TResolvedZoneTime resolved = ResolveZoneTime(*zone, local);
        ASSERT_NE(resolved.Kind, TLocalTimeKind::Skipped) << utc;
        const bool first = std::abs(resolved.First.Utc - utc) < 1e-9;
        const bool second = std::abs(resolved.Second.Utc - utc) < 1e-9;
        ASSERT_TRUE(first || second) << utc;
        repeated += resolved.Kind == TLocalTimeKind::Repeated;
    }
    // A second pass walks local times instead, the only way to meet skipped ones.
    for (double local = DateTime(2026, 12, 1); local < DateTime(2029, 2, 1); local += 10 * Minute) {
        skippedFound += ResolveZoneTime(*zone, local).Kind == TLocalTimeKind::Skipped;
    }
    // One real change back (5 November 2028) and one forward (14 March 2027), an hour each.
    EXPECT_EQ(repeated, 12);
    // In ten-minute steps the two passes through the repeated local hour give 6 instants each, 12
    // in all, and the skipped hour holds 6 local steps.
    EXPECT_EQ(skippedFound, 6);
}

} // namespace
