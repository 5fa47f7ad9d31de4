/*
 * Checks TRegistryTimeZones, which is built from a TZoneSource's subkeys, and the
 * TRegistryTimeZone entries it holds. A subkey is kept only when its TZI is exactly 44 bytes and
 * its other values are text or absent, and kept subkeys stay in source order. Lookups by key name,
 * display name and bias hours return the first match or null. A key-name lookup made before the
 * table is built can answer without building it. The year-rule tests check that a rule for one
 * year applies only in that year. They also check that conversions through the kept transitions
 * match converting with that year's rule directly.
 */
#include "worldtime/registry_time_zones.h"

#include "fake_zone_source.h"
#include "moment/calendar.h"
#include "test_time.h"
#include "test_zones.h"
#include "worldtime/zone_conversion.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <random>

namespace {

TIME_ZONE_INFORMATION WithBias(int bias)
{
    TIME_ZONE_INFORMATION info;
    info.Bias = bias;
    return info;
}

// Returns the key names in table order, for comparing which subkeys were kept.
QStringList KeyNames(const TRegistryTimeZones& table)
{
    QStringList names;
    for (int i = 0; i < table.Count(); ++i) {
        names << table.Items(i).KeyName();
    }
    return names;
}

struct TOddSubkeyCase
{
    const char* name;
    void (*spoil)(TZoneSubkey&);
    bool kept;
};

class OddSubkey : public testing::TestWithParam<TOddSubkeyCase>
{ };

TEST_P(OddSubkey, IsKeptOrLeftOut)
{
    TFakeZoneSource source;
    source.Add(QStringLiteral("Before"), QStringLiteral("(UTC) Before"));
    // Add returns the stored subkey, so spoil changes it in place. The subkeys before and after it
    // show that a left-out subkey drops only itself.
    GetParam().spoil(source.Add(QStringLiteral("Odd"), QStringLiteral("(UTC) Odd")));
    source.Add(QStringLiteral("After"), QStringLiteral("(UTC) After"));
    const TRegistryTimeZones table(source);
    const QStringList expected
        = GetParam().kept ? QStringList { "Before", "Odd", "After" } : QStringList { "Before", "After" };
    EXPECT_EQ(KeyNames(table), expected);
}

// A TZI is kept only when it is exactly 44 bytes and stored as bytes. Absent text values are kept,
// while text values given as bytes drop the whole subkey.
INSTANTIATE_TEST_SUITE_P(Reading, OddSubkey,
    testing::Values(TOddSubkeyCase { "TziOf44BytesIsKept", [](TZoneSubkey&) {}, true },
        TOddSubkeyCase {
            "TziOf43BytesIsLeftOut", [](TZoneSubkey& s) { s.Tzi = TZoneValue::Bytes(QByteArray(43, 0)); }, false },
        TOddSubkeyCase {
            "TziOf45BytesIsLeftOut", [](TZoneSubkey& s) { s.Tzi = TZoneValue::Bytes(QByteArray(45, 0)); }, false },
        TOddSubkeyCase { "EmptyTziIsLeftOut", [](TZoneSubkey& s) { s.Tzi = TZoneValue::Bytes({}); }, false },
        TOddSubkeyCase { "AbsentTziIsLeftOut", [](TZoneSubkey& s) { s.Tzi = TZoneValue::Absent(); }, false },
        TOddSubkeyCase {
            "TziAsTextIsLeftOut", [](TZoneSubkey& s) { s.Tzi = TZoneValue::Text(QString(44, u'x')); }, false },
        TOddSubkeyCase { "AbsentDisplayIsKept", [](TZoneSubkey& s) { s.Display = TZoneValue::Absent(); }, true },
        TOddSubkeyCase { "AbsentNamesAreKept",
            [](TZoneSubkey& s) {
                s.Std = TZoneValue::Absent();
                s.Dlt = TZoneValue::Absent();
            },
            true },
        TOddSubkeyCase {
            "DisplayAsBytesIsLeftOut", [](TZoneSubkey& s) { s.Display = TZoneValue::Bytes("(UTC) Odd"); }, false },
        TOddSubkeyCase { "StdAsBytesIsLeftOut", [](TZoneSubkey& s) { s.Std = TZoneValue::Bytes("Odd"); }, false },
        TOddSubkeyCase { "DltAsBytesIsLeftOut", [](TZoneSubkey& s) { s.Dlt = TZoneValue::Bytes("Odd"); }, false }),
    CaseName());

TEST(RegistryTimeZones, ReadsTheValuesOfASubkey)
{
    TFakeZoneSource source;
    auto& subkey
        = source.Add(QStringLiteral("W. Europe Standard Time"), QStringLiteral("(UTC+01:00) Berlin"), CentralEurope());
    subkey.Std = TZoneValue::Text(QStringLiteral("A standard name that is longer than thirty-one units"));
    subkey.Dlt = TZoneValue::Absent();
    const TRegistryTimeZones table(source);
    ASSERT_EQ(table.Count(), 1);
    const TRegistryTimeZone& zone = table.Items(0);
    EXPECT_EQ(zone.KeyName(), QStringLiteral("W. Europe Standard Time"));
    EXPECT_EQ(zone.DisplayName(), QStringLiteral("(UTC+01:00) Berlin"));
    // StandardName holds 32 wide characters, so the name is cut to its first 31 units plus the
    // terminator.
    EXPECT_EQ(ZoneName(zone.ZoneInfo().StandardName), QStringLiteral("A standard name that is longer "));
    EXPECT_EQ(ZoneName(zone.ZoneInfo().DaylightName), QString());
    TIME_ZONE_INFORMATION expected = CentralEurope();
    // The cut name is copied into the expected zone, so the comparison checks every other field
    // against CentralEurope.
    std::copy(std::begin(zone.ZoneInfo().StandardName), std::end(zone.ZoneInfo().StandardName), expected.StandardName);
    EXPECT_EQ(zone.ZoneInfo(), expected);
}

TEST(RegistryTimeZones, AbsentDisplayGivesAnEmptyDisplayName)
{
    TFakeZoneSource source;
    source.Add(QStringLiteral("Nameless"), QStringLiteral("x")).Display = TZoneValue::Absent();
    const TRegistryTimeZones table(source);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_TRUE(table.Items(0).DisplayName().isEmpty());
}

TEST(RegistryTimeZones, KeepsTheSourceOrderAndAnEmptySourceGivesAnEmptyTable)
{
    TFakeZoneSource source;
    EXPECT_EQ(TRegistryTimeZones(source).Count(), 0);
    for (const char* name : { "Zulu", "Alpha", "Mike" }) {
        source.Add(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    // The names stay in source order, unsorted.
    EXPECT_EQ(KeyNames(TRegistryTimeZones(source)), (QStringList { "Zulu", "Alpha", "Mike" }));
}

class FindZone : public testing::Test
{
protected:
    FindZone()
    {
        source.Add(QStringLiteral("First India"), QStringLiteral("(UTC+05:30) Same name"), WithBias(-330));
        // The two India zones share a display name and a bias, so each lookup's first-match rule
        // can be seen.
        source.Add(QStringLiteral("Second India"), QStringLiteral("(UTC+05:30) Same name"), WithBias(-330));
        source.Add(QStringLiteral("Newfoundland"), QStringLiteral("(UTC-03:30) Newfoundland"), WithBias(210));
    }

    TFakeZoneSource source;
};

TEST_F(FindZone, ByKeyNameIsExactAndCaseSensitive)
{
    const TRegistryTimeZones table(source);
    ASSERT_NE(table.FindZoneByKeyName(QStringLiteral("Second India")), nullptr);
    EXPECT_EQ(table.FindZoneByKeyName(QStringLiteral("Second India"))->KeyName(), QStringLiteral("Second India"));
    EXPECT_EQ(table.FindZoneByKeyName(QStringLiteral("second india")), nullptr);
    EXPECT_EQ(table.FindZoneByKeyName(QStringLiteral("Second")), nullptr);
}

// Asked by key name before the table is built: the zone is read alone unless its first subkey is unusable, when a
// later one of the same name is the table's answer.
TEST(RegistryTimeZones, AZoneAskedForBeforeTheTableIsBuiltIsTheTablesAnswer)
{
    // The table takes ownership of the source here, so it can still read it when a lookup comes
    // before the table is built.
    auto source = std::make_unique<TFakeZoneSource>();
    source->Add(QStringLiteral("Plain"), QStringLiteral("(UTC+02:00) Plain"), WithBias(-120));
    // The first Twice has a 43-byte TZI and is unusable, so the answer has to come from the later
    // Twice in the full table.
    source->Add(QStringLiteral("Twice"), QStringLiteral("broken")).Tzi = TZoneValue::Bytes(QByteArray(43, 0));
    source->Add(QStringLiteral("Twice"), QStringLiteral("(UTC+03:00) Twice"), WithBias(-180));
    const TRegistryTimeZones table(std::move(source));
    ASSERT_NE(table.FindZoneByKeyName(QStringLiteral("Plain")), nullptr);
    EXPECT_EQ(table.FindZoneByKeyName(QStringLiteral("Plain"))->ZoneInfo().Bias, -120);
    EXPECT_EQ(table.FindZoneByKeyName(QStringLiteral("Absent")), nullptr);
    // Neither a zone found on its own nor an absent name caused the table to be built.
    EXPECT_FALSE(table.Built());
    ASSERT_NE(table.FindZoneByKeyName(QStringLiteral("Twice")), nullptr);
    EXPECT_EQ(table.FindZoneByKeyName(QStringLiteral("Twice"))->DisplayName(), QStringLiteral("(UTC+03:00) Twice"));
    // Only the unusable first Twice led to building the table.
    EXPECT_TRUE(table.Built());
}

TEST_F(FindZone, ByDisplayNameGivesTheFirstOfTwoEqualNames)
{
    const TRegistryTimeZones table(source);
    const auto* zone = table.FindZoneByDisplayName(QStringLiteral("(UTC+05:30) Same name"));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->KeyName(), QStringLiteral("First India"));
    EXPECT_EQ(table.FindZoneByDisplayName(QStringLiteral("(UTC+05:30) Same")), nullptr);
}

TEST_F(FindZone, ByBiasHoursComparesBiasDividedBySixty)
{
    const TRegistryTimeZones table(source);
    ASSERT_NE(table.FindZoneByBiasHours(-5.5), nullptr);
    // -5.5 hours is a bias of -330 minutes divided by 60; of the two matching zones, the first is
    // returned.
    EXPECT_EQ(table.FindZoneByBiasHours(-5.5)->KeyName(), QStringLiteral("First India"));
    ASSERT_NE(table.FindZoneByBiasHours(3.5), nullptr);
    EXPECT_EQ(table.FindZoneByBiasHours(3.5)->KeyName(), QStringLiteral("Newfoundland"));
    // 5.5 fails because the sign must match, and -5 fails because the hours are compared with
    // their fraction.
    EXPECT_EQ(table.FindZoneByBiasHours(5.5), nullptr);
    EXPECT_EQ(table.FindZoneByBiasHours(-5), nullptr);
}

// A zone with daylight time every year whose rule for 2027 has none and a different offset.
TRegistryTimeZone ZoneWithYearRule(TYearSpan checkedYears)
{
    // The zone follows CentralEurope except in 2027, whose rule is a fixed UTC+2 with no daylight
    // time, and 2028, whose rule has bias -60 and its own daylight dates. checkedYears is the span
    // passed on to the zone.
    return TRegistryTimeZone(QStringLiteral("Z"), QStringLiteral("Z"), CentralEurope(),
        { { 2027, WithBias(-120) }, { 2028, Zone(-60, -60, OneYear(2028, 5, 1, 2), OneYear(2028, 9, 1, 3)) } }, {},
        checkedYears);
}

TEST(YearRules, ApplyOnlyInTheirYear)
{
    const TRegistryTimeZone zone = ZoneWithYearRule({});
    // July 2026 is CentralEurope daylight time, UTC+2. The 2027 rule also gives UTC+2 in January,
    // which only the fixed rule can give.
    EXPECT_NEAR(UTCToZoneTime(zone, DateTime(2026, 7, 1)), DateTime(2026, 7, 1, 2), 1e-9);
    EXPECT_NEAR(UTCToZoneTime(zone, DateTime(2027, 7, 1)), DateTime(2027, 7, 1, 2), 1e-9);
    EXPECT_NEAR(UTCToZoneTime(zone, DateTime(2027, 1, 1)), DateTime(2027, 1, 1, 2), 1e-9);
    // Mid-April 2028 is before that year's own daylight start, so it is UTC+1; mid-May is after
    // it.
    EXPECT_NEAR(UTCToZoneTime(zone, DateTime(2028, 4, 15)), DateTime(2028, 4, 15, 1), 1e-9);
    EXPECT_NEAR(UTCToZoneTime(zone, DateTime(2028, 5, 15)), DateTime(2028, 5, 15, 2), 1e-9);
    EXPECT_NEAR(ZoneTimeToUTC(zone, DateTime(2027, 7, 1, 2)), DateTime(2027, 7, 1), 1e-9);
    // 2029 has no rule of its own and falls back to CentralEurope's summer offset.
    EXPECT_NEAR(ZoneTimeToUTC(zone, DateTime(2029, 7, 1, 2)), DateTime(2029, 7, 1), 1e-9);
}

TEST(YearRules, KeptTransitionsGiveExactlyWhatTheRuleGives)
{
    const TRegistryTimeZone cached = ZoneWithYearRule({ 2025, 2029 });
    // The seed is printed and repeated in each failure message so a failing run can be reproduced.
    const unsigned seed = std::random_device {}();
    std::cout << "seed " << seed << '\n';
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> instant(DateTime(2024, 6, 1), DateTime(2030, 6, 1));
    // Fixed samples sit on the edges of the 2025 to 2029 span: its first instant, its last
    // millisecond, the first instant after it and the millisecond before it.
    std::vector<double> samples { DateTime(2025, 1, 1), DateTime(2029, 12, 31, 23, 59, 59, 999), DateTime(2030, 1, 1),
        DateTime(2025, 1, 1) - Millisecond };
    for (int i = 0; i < 100000; ++i) {
        samples.push_back(instant(random));
    }
    for (const double utc : samples) {
        const double expected = UTCToZoneTime(cached.RuleForYear(YearOf(utc)), utc);
        // The check uses exact equality, not a tolerance: the kept transitions must give the same
        // double as converting with the year's rule.
        ASSERT_EQ(UTCToZoneTime(cached, utc), expected) << "seed " << seed << " utc " << utc;
    }
}

TEST(YearRules, KeptTransitionsMatchAtTheTransitionInstants)
{
    const TRegistryTimeZone cached = ZoneWithYearRule({ 2025, 2029 });
    // These are the instants where daylight time begins, in 2026 under CentralEurope and in 2028
    // under that year's own rule.
    for (const double start : { DateTime(2026, 3, 29, 1), DateTime(2028, 5, 1, 1) }) {
        // Each instant is checked exactly, half a millisecond before and one millisecond before,
        // where rounding at a kept transition could differ.
        for (const double utc : { start, start - 0.05 * Millisecond, start - Millisecond }) {
            EXPECT_EQ(UTCToZoneTime(cached, utc), UTCToZoneTime(cached.RuleForYear(YearOf(utc)), utc)) << utc;
        }
    }
}

} // namespace
