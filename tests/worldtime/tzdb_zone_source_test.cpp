/*
 * Tests TTzdbZoneSource, which builds table entries from the TZif files in a folder, one for each
 * row of a zone list, in list order. The fixture takes its folder from a TZicFolder, which holds
 * the test zones under Test/ and skips every test when it reports an error. It adds a file of
 * version 1 only and fixes the clock at 1 June 2026. Each test then builds a fresh table through
 * Table(). The checks cover exclusion of unusable files, display names, the fixed rule and
 * per-year rules, the span of checked years, agreement with the C library, and lookup of a single
 * zone before the table is built.
 */
#include "worldtime/tzdb_zone_source.h"

#include "support/fake_clock.h"
#include "test_time.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzi_bytes.h"
#include "worldtime/zone_conversion.h"
#include "zic_folder.h"
#include "zone_checker.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include "case_name.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A TZif file of version 1 only: one type (+04), no transitions, no footer.
QByteArray VersionOneFile()
{
    // The header is the magic, then 16 zero bytes (the version byte and the reserved ones), then
    // six big-endian 32-bit counts. Of these, only the type count (1) and the abbreviation byte
    // count (4) are nonzero.
    QByteArray bytes("TZif");
    bytes.append(16, '\0');
    for (const std::uint32_t count : { 0u, 0u, 0u, 0u, 1u, 4u }) {
        bytes.append(QByteArray(4, '\0'));
        qToBigEndian(count, bytes.data() + bytes.size() - 4);
    }
    bytes.append(QByteArray::fromHex("00003840000000"));
    // "+04" with its terminating NUL fills the 4 abbreviation bytes the header announces.
    bytes.append("+04", 4);
    return bytes;
}

class TzdbZoneSource : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!zic.Error().isEmpty()) {
            GTEST_SKIP() << zic.Error().toStdString();
        }
        // Written under Test/VersionOne so that the source meets a file that has no version 2 data
        // and must leave it out.
        QFile file(zic.Path() + QStringLiteral("/Test/VersionOne"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(VersionOneFile());
        clock.utc = DateTime(2026, 6, 1);
    }

    // Builds a new table on every call and reads the clock as it is at that moment, so a test that
    // moves the clock first sees its effect.
    TRegistryTimeZones Table() const
    {
        return TRegistryTimeZones(TTzdbZoneSource(clock, zic.Path(), FixtureZoneList()));
    }

    TZicFolder zic;
    FakeClock clock;
};

QStringList KeyNames(const TRegistryTimeZones& table)
{
    QStringList names;
    for (int i = 0; i < table.Count(); ++i) {
        names << table.Items(i).KeyName();
    }
    return names;
}

std::vector<int> RuleYears(const TRegistryTimeZone& zone)
{
    std::vector<int> years;
    for (const TYearRule& rule : zone.YearRules()) {
        years.push_back(rule.Year);
    }
    return years;
}

// The expected names follow the list order. The zone backed only by the version 1 file is absent.
TEST_F(TzdbZoneSource, KeepsTheListOrderAndLeavesOutZonesWithoutAVersion2File)
{
    EXPECT_EQ(KeyNames(Table()),
        (QStringList { "Pause Standard Time", "Long West Standard Time", "Long East Standard Time",
            "Day Before Standard Time", "Day After Standard Time", "Negative Standard Time", "Four Standard Time",
            "UTC" }));
}

TEST_F(TzdbZoneSource, FifoUnderAZoneNameIsLeftOutWithoutBlocking)
{
    const QByteArray fifo = QFile::encodeName(zic.Path() + QStringLiteral("/Test/Missing"));
    // Opening a FIFO for reading blocks until a writer appears, so a source that opened it like a
    // plain file would hang here.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The table is built on another thread so that a hang turns into a timeout instead of stalling
    // the test run.
    auto names = std::async(std::launch::async, [this] { return KeyNames(Table()); });
    const bool finished = names.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!finished) {
        // Lets a blocked reader go, so that the failure is reported instead of hanging.
        ::close(::open(fifo.constData(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(finished);
    // The zone whose name leads to the FIFO must not appear in the table.
    EXPECT_FALSE(names.get().contains(QStringLiteral("Missing Standard Time")));
}

TEST_F(TzdbZoneSource, UnreadableListGivesAnEmptyTable)
{
    // The list path does not exist, and the result must be an empty table rather than an error.
    const TTzdbZoneSource source(clock, zic.Path(), zic.Path() + QStringLiteral("/no-such-list.csv"));
    EXPECT_EQ(TRegistryTimeZones(source).Count(), 0);
}

TEST_F(TzdbZoneSource, DisplayPrefixFollowsTheDerivedBias)
{
    const TRegistryTimeZones table = Table();
    const auto display
        = [&](const char* key) { return table.FindZoneByKeyName(QString::fromLatin1(key))->DisplayName(); };
    // The prefix is worked out from the bias taken from the zone file, while the wording after it
    // comes from the list. This includes the quoted field, whose doubled quotes become single
    // ones.
    EXPECT_EQ(display("Pause Standard Time"), QStringLiteral("(UTC+01:00) Pause"));
    EXPECT_EQ(display("Negative Standard Time"), QStringLiteral("(UTC+00:00) Negative"));
    EXPECT_EQ(display("Day Before Standard Time"), QStringLiteral("(UTC-02:00) Day before, the \"quoted\" one"));
    EXPECT_EQ(display("UTC"), QStringLiteral("(UTC) Coordinated Universal Time"));
}

TEST_F(TzdbZoneSource, FixedRuleComesFromTheFooterAndNamesFromTheList)
{
    const TRegistryTimeZones table = Table();
    const TRegistryTimeZone* zone = table.FindZoneByKeyName(QStringLiteral("Negative Standard Time"));
    ASSERT_NE(zone, nullptr);
    // The bias and the daylight rule come from the TZif footer: UTC+0, with an extra hour from a
    // March start. The standard and daylight names are taken from the list rather than from the
    // file.
    EXPECT_EQ(zone->ZoneInfo().Bias, 0);
    EXPECT_EQ(zone->ZoneInfo().DaylightBias, -60);
    EXPECT_EQ(zone->ZoneInfo().DaylightDate.wMonth, 3);
    EXPECT_EQ(ZoneName(zone->ZoneInfo().StandardName), QStringLiteral("Negative Standard Time"));
    EXPECT_EQ(ZoneName(zone->ZoneInfo().DaylightName), QStringLiteral("Negative Daylight Time"));
}

struct TYearRuleCase
{
    const char* name;
    const char* keyName;
    std::vector<int> ruleYears;
    // The years in which even the year's own rule cannot reproduce the file's transitions.
    std::vector<int> inexactYears;
};

class TzdbYearRules : public TzdbZoneSource, public testing::WithParamInterface<TYearRuleCase>
{ };

TEST_P(TzdbYearRules, CoverExactlyTheYearsThatDifferFromTheFixedRule)
{
    const TRegistryTimeZones table = Table();
    const TRegistryTimeZone* zone = table.FindZoneByKeyName(QString::fromLatin1(GetParam().keyName));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(RuleYears(*zone), GetParam().ruleYears);
    EXPECT_EQ(zone->InexactYears(), GetParam().inexactYears);
    // With the clock in 2026, the span checked runs from 2026 to 2036.
    EXPECT_EQ(zone->CheckedYears(), (TYearSpan { 2026, 2036 }));
}

// A year rule holds one daylight start and one end, so a year with four changes cannot be
// expressed exactly and is listed as both a rule year and an inexact year. Zones whose fixed rule
// fits every checked year get no year rules.
INSTANTIATE_TEST_SUITE_P(Fixtures, TzdbYearRules,
    testing::Values(TYearRuleCase { "PauseOfTwoYears", "Pause Standard Time", { 2027, 2028 }, {} },
        TYearRuleCase { "WestYearsWithOneChangeAndNone", "Long West Standard Time", { 2026, 2027, 2028 }, {} },
        TYearRuleCase { "EastYearsWithOneChangeAndNone", "Long East Standard Time", { 2026, 2027, 2028 }, {} },
        TYearRuleCase { "DayBeforeMissedWhen31MarchIsSaturday", "Day Before Standard Time", { 2029, 2035 }, {} },
        TYearRuleCase { "DayAfterMissedWhenMarchBeginsOnFriday", "Day After Standard Time", { 2030 }, {} },
        TYearRuleCase { "NegativeSavingNeedsNone", "Negative Standard Time", {}, {} },
        TYearRuleCase { "FourChangesAreInexact", "Four Standard Time", { 2027 }, { 2027 } },
        TYearRuleCase { "UtcNeedsNone", "UTC", {}, {} }),
    CaseName());

TEST_F(TzdbZoneSource, CheckedYearsFollowTheClock)
{
    // Moving the clock to 2030 moves the span to 2030 to 2040. The Pause zone's rule years, 2027
    // and 2028, then fall outside it, so it has none.
    clock.utc = DateTime(2030, 1, 1);
    const TRegistryTimeZones table = Table();
    const TRegistryTimeZone* zone = table.FindZoneByKeyName(QStringLiteral("Pause Standard Time"));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->CheckedYears(), (TYearSpan { 2030, 2040 }));
    EXPECT_TRUE(zone->YearRules().empty());
}

TEST_F(TzdbZoneSource, AgreesWithTheCLibraryExceptInInexactYears)
{
    // The C library side finds the fixture zones through TZDIR. The old value, or its absence, is
    // saved so it can be restored after the check.
    const QByteArray oldTzdir = qgetenv("TZDIR");
    const bool hadTzdir = qEnvironmentVariableIsSet("TZDIR");
    qputenv("TZDIR", QFile::encodeName(zic.Path()));
    const auto rows = LoadWindowsZoneList(FixtureZoneList());
    ASSERT_TRUE(rows);
    const TTableCheck check = CheckTable(Table(), *rows, { 2026, 2036 });
    hadTzdir ? qputenv("TZDIR", oldTzdir) : qunsetenv("TZDIR");
    std::cout << FormatReport(check).toStdString();
    // Of the 8 zones, 7 agree fully, and the remaining disagreement must fall only in years marked
    // inexact.
    EXPECT_EQ(check.zones.size(), 8u);
    EXPECT_EQ(check.AgreeingZones(), 7);
    EXPECT_TRUE(check.MissesOnlyInexactYears());
}

TEST_F(TzdbZoneSource, FatAndSlimFilesGiveTheSameRules)
{
    // A second folder made with the extra options "-b" and "fat". Both folders must give the same
    // rule and the same year rules, entry by entry.
    const TZicFolder fat({ QStringLiteral("-b"), QStringLiteral("fat") });
    ASSERT_TRUE(fat.Error().isEmpty()) << fat.Error().toStdString();
    const TRegistryTimeZones slimTable = Table();
    const TRegistryTimeZones fatTable(TTzdbZoneSource(clock, fat.Path(), FixtureZoneList()));
    ASSERT_EQ(fatTable.Count(), slimTable.Count() - 0);
    for (int i = 0; i < slimTable.Count(); ++i) {
        EXPECT_EQ(fatTable.Items(i).ZoneInfo(), slimTable.Items(i).ZoneInfo()) << i;
        EXPECT_EQ(fatTable.Items(i).YearRules(), slimTable.Items(i).YearRules()) << i;
    }
}

} // namespace

// Before the table is built, a zone asked for by name is read alone, and it is the zone the whole table holds.
TEST_F(TzdbZoneSource, AZoneReadAloneIsTheTablesZone)
{
    const TRegistryTimeZones whole = Table();
    // Built from a pointer to the source, this table can answer a lookup by reading that one zone
    // instead of building the whole table.
    const TRegistryTimeZones lazy(std::make_unique<const TTzdbZoneSource>(clock, zic.Path(), FixtureZoneList()));
    QStringList names = KeyNames(whole);
    // A name in no list must give null from both tables.
    names << QStringLiteral("No Such Standard Time");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const TRegistryTimeZone* alone = lazy.FindZoneByKeyName(name);
        const TRegistryTimeZone* inTable = whole.FindZoneByKeyName(name);
        ASSERT_EQ(alone == nullptr, inTable == nullptr);
        if (alone) {
            EXPECT_EQ(alone->DisplayName(), inTable->DisplayName());
            EXPECT_EQ(EncodeTzi(alone->ZoneInfo()), EncodeTzi(inTable->ZoneInfo()));
            EXPECT_EQ(RuleYears(*alone), RuleYears(*inTable));
        }
    }
    // After every lookup above, the lazy table is still unbuilt, so single-zone reads were enough.
    EXPECT_FALSE(lazy.Built());
    // A zone the table leaves out, as unusable: the table is built to see whether a later one of its name is usable.
    EXPECT_EQ(lazy.FindZoneByKeyName(QStringLiteral("Version One Standard Time")), nullptr);
    EXPECT_TRUE(lazy.Built());
    EXPECT_EQ(KeyNames(lazy), KeyNames(whole));
    // Once built, a lookup returns the table's own entry, so the address is compared with the
    // first item's.
    EXPECT_EQ(lazy.FindZoneByKeyName(names.front()), &lazy.Items(0)); // the table's own once it is built
}
