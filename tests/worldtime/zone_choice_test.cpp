/*
 * Tests TZoneChoice, the time-zone selection behind a clock's editor, over eight fake zones A to
 * H. The choice lists zones sorted by bias, keeps one selected row shared by its key-name and
 * display-name lists, and Validate() returns a message, or nothing, for a caption. Tests drive it
 * through ChooseRow(), ChooseByMapOffset(), StartEditClock() and StartNewClock(), with
 * SyncZoneLists() in between.
 */
#include "worldtime/zone_choice.h"

#include "fake_zone_source.h"
#include "worldtime/registry_time_zones.h"

#include <gtest/gtest.h>

namespace {

TIME_ZONE_INFORMATION WithBias(int bias)
{
    TIME_ZONE_INFORMATION info;
    info.Bias = bias;
    return info;
}

// Zones A to H in table order; equal biases test the order the exchange sort leaves them in. B and D share a
// display name.
TRegistryTimeZones ChoiceZones()
{
    TFakeZoneSource source;
    const std::pair<const char*, int> zones[]
        = { { "A", 0 }, { "B", 60 }, { "C", -60 }, { "D", 60 }, { "E", 0 }, { "F", 720 }, { "G", -60 }, { "H", 0 } };
    for (const auto& [key, bias] : zones) {
        const QString name = QString::fromLatin1(key);
        // D gets B's display name in place of its own, so two rows show the same text.
        source.Add(name, name == QLatin1String("D") ? QStringLiteral("(UTC-01:00) B") : QStringLiteral("(UTC) ") + name,
            WithBias(bias));
    }
    return TRegistryTimeZones(source);
}

class ZoneChoice : public testing::Test
{
protected:
    int RowOf(const char* key) const { return choice.KeyNames().indexOf(QString::fromLatin1(key)); }

    TRegistryTimeZones zones = ChoiceZones();
    TZoneChoice choice { zones };
};

TEST_F(ZoneChoice, ListsZonesByBiasInTheExchangeSortsOrder)
{
    // Largest bias first; equal biases do not keep table order, for instance A, E, H become E, A,
    // H.
    EXPECT_EQ(choice.KeyNames(), (QStringList { "F", "D", "B", "E", "A", "H", "G", "C" }));
    ASSERT_EQ(choice.DisplayNames().size(), choice.Count());
    EXPECT_EQ(choice.DisplayNames().at(1), QStringLiteral("(UTC-01:00) B"));
    EXPECT_EQ(choice.SelectedRow(), -1);
}

TEST_F(ZoneChoice, BothListsSelectTheRowChosenInEither)
{
    // D and B share a display name: choosing D keeps D, and OK stores D.
    choice.ChooseRow(RowOf("B"));
    choice.ChooseRow(RowOf("D"));
    EXPECT_EQ(choice.SelectedRow(), RowOf("D"));
    EXPECT_EQ(choice.SelectedKeyName(), QStringLiteral("D"));
    EXPECT_EQ(choice.StoredKeyName(), QStringLiteral("D"));
    // Syncing the two lists must not move the selection to the other row with the same text.
    choice.SyncZoneLists();
    EXPECT_EQ(choice.SelectedRow(), RowOf("D"));
}

TEST_F(ZoneChoice, NewClockAfterAnEditKeepsThatZone)
{
    choice.StartEditClock(zones.FindZoneByKeyName(QStringLiteral("G")));
    choice.SyncZoneLists();
    EXPECT_EQ(choice.SelectedRow(), RowOf("G"));
    // Starting a new clock clears the selected key but leaves G's row selected, and validation
    // then stores G.
    choice.StartNewClock();
    choice.SyncZoneLists();
    EXPECT_EQ(choice.SelectedKeyName(), QString());
    EXPECT_EQ(choice.SelectedRow(), RowOf("G"));
    EXPECT_EQ(choice.Validate(QStringLiteral("Rome")), std::nullopt);
    EXPECT_EQ(choice.StoredKeyName(), QStringLiteral("G"));
}

TEST_F(ZoneChoice, EditingAClockWithAnUnknownZoneSelectsNothing)
{
    choice.ChooseRow(RowOf("A"));
    // An edit with no zone clears the earlier choice of A.
    choice.StartEditClock(nullptr);
    choice.SyncZoneLists();
    EXPECT_EQ(choice.SelectedRow(), -1);
    EXPECT_EQ(choice.StoredKeyName(), QString());
    EXPECT_EQ(choice.Validate(QStringLiteral("Somewhere")), QStringLiteral("You have to choose a time zone!"));
}

TEST_F(ZoneChoice, MessagesComeInTheirOrder)
{
    struct Case
    {
        const char* name;
        bool zoneChosen;
        const char* caption;
        std::optional<QString> message;
    };
    // The zone message wins whenever no zone is chosen, and a caption of blanks is accepted.
    const Case cases[] = {
        { "both empty: only the zone", false, "", QStringLiteral("You have to choose a time zone!") },
        { "no zone", false, "Rome", QStringLiteral("You have to choose a time zone!") },
        { "no caption", true, "", QStringLiteral("City/Person field can not be empty!") },
        { "blanks are a caption", true, "   ", std::nullopt },
        { "both given", true, "Rome", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh choice per case, so no selection carries over.
        TZoneChoice fresh(zones);
        if (c.zoneChosen) {
            fresh.ChooseRow(0);
        }
        EXPECT_EQ(fresh.Validate(QString::fromLatin1(c.caption)), c.message);
    }
}

TEST_F(ZoneChoice, MapOffsetTakesTheFirstZoneInTableOrder)
{
    // An offset of 1 matches B and D (bias 60), -1 matches C and G (bias -60) and 0 matches A, E
    // and H; the first in table order wins. An offset no zone has leaves the selection as it was.
    choice.ChooseByMapOffset(1);
    EXPECT_EQ(choice.SelectedKeyName(), QStringLiteral("B")); // B comes before D in the table
    EXPECT_EQ(choice.SelectedRow(), RowOf("B"));
    choice.ChooseByMapOffset(-1);
    EXPECT_EQ(choice.SelectedKeyName(), QStringLiteral("C"));
    choice.ChooseByMapOffset(0);
    EXPECT_EQ(choice.SelectedKeyName(), QStringLiteral("A"));
    choice.ChooseByMapOffset(-5.5); // no zone has it
    EXPECT_EQ(choice.SelectedKeyName(), QStringLiteral("A"));
    EXPECT_EQ(choice.SelectedRow(), RowOf("A"));
}

TEST(ZoneChoiceEmptyTable, AsksForAZone)
{
    const TRegistryTimeZones zones { TFakeZoneSource() };
    TZoneChoice choice(zones);
    EXPECT_EQ(choice.Count(), 0);
    // With no rows these must select nothing, so Validate() still asks for a zone.
    choice.ChooseRow(0);
    choice.ChooseByMapOffset(0);
    EXPECT_EQ(choice.Validate(QStringLiteral("Rome")), QStringLiteral("You have to choose a time zone!"));
}

} // namespace
