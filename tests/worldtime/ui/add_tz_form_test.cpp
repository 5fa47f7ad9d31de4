/*
 * Drives TAddTzForm, the dialog that adds or edits one world clock, through its two zone lists,
 * its caption field, its OK and Cancel buttons and its map thumbnail. Each test builds a fresh
 * editor over a TTimeZonesForm map and a FakePromptService, so the tests can check both the
 * prompts shown and whether the store callback ran. The fixture document holds two clocks that
 * share the caption "Anna" but differ in zone, so a test can tell which clock an edit or an append
 * touched. Create must run before any use of the editor.
 */
#include "worldtime/ui/add_tz_form.h"

#include "clock_fixture.h"
#include "map_picture_search.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"
#include "support/test_application.h"
#include "test_time.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/ui/map_thumbnail.h"
#include "worldtime/ui/time_zones_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ClockEditor : public testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void SetUp() override { mainForm.resize(600, 400); }

    // Both forms are children of mainForm. Each accepted OK runs the callback, so the stored
    // counter records how many times the editor saved a clock.
    void Create(const TRegistryTimeZones& table)
    {
        zoneMap = std::make_unique<TTimeZonesForm>(mainForm);
        editor = std::make_unique<TAddTzForm>(table, *zoneMap, prompts, mainForm, [this] { ++stored; });
    }

    void ClickOk() const
    {
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    }
    void ClickCancel() const
    {
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
    }

    // Row of a zone key name in the editor's choice list. The tests use that one row for both
    // combos, which relies on the two lists sharing one row order.
    int RowOf(const char* key) const { return editor->Choice().KeyNames().indexOf(QString::fromLatin1(key)); }

    TRegistryTimeZones zones = ClockFixtureZones();
    std::unique_ptr<TConfigDocument> document
        = ClockDocument({ { "Anna", "North Standard Time" }, { "Anna", "South Standard Time" } });
    QWidget mainForm;
    FakePromptService prompts;
    std::unique_ptr<TTimeZonesForm> zoneMap;
    std::unique_ptr<TAddTzForm> editor;
    int stored = 0;
};

// setCurrentIndex alone does not emit activated, so the test emits activated by hand, as a user
// pick would, to make the other list follow.
TEST_F(ClockEditor, ChoiceInEitherListMovesTheOther)
{
    Create(zones);
    editor->NewClock(document->Root().WorldTime());
    EXPECT_EQ(editor->TzCombo()->currentIndex(), -1);
    const int south = RowOf("South Standard Time");
    editor->TzByNameCombo()->setCurrentIndex(south);
    Q_EMIT editor->TzByNameCombo()->activated(south);
    EXPECT_EQ(editor->TzCombo()->currentIndex(), south);
    EXPECT_EQ(editor->TzCombo()->currentText(), QStringLiteral("(UTC+10:00) South"));
    const int utc = RowOf("UTC");
    editor->TzCombo()->setCurrentIndex(utc);
    Q_EMIT editor->TzCombo()->activated(utc);
    EXPECT_EQ(editor->TzByNameCombo()->currentText(), QStringLiteral("UTC"));
}

// The zone is checked before the caption. An empty caption is only reported once a zone is chosen.
// While either check fails the editor stays open, the document keeps its two clocks and nothing is
// stored.
TEST_F(ClockEditor, OkAsksForTheZoneFirstThenTheCaption)
{
    Create(zones);
    editor->NewClock(document->Root().WorldTime());
    ClickOk();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Zentrova"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("You have to choose a time zone!"));
    EXPECT_EQ(prompts.shown[0].icon, PromptService::Icon::None);
    EXPECT_EQ(prompts.shown[0].buttons, PromptService::Buttons::Ok);
    EXPECT_TRUE(editor->isVisible());
    Q_EMIT editor->TzCombo()->activated(0);
    ClickOk();
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("City/Person field can not be empty!"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(document->Root().WorldTime().Count(), 2);
    EXPECT_EQ(stored, 0);
}

// The caption is not trimmed: three spaces count as a caption and are saved as typed. The new
// clock is appended at index 2, after the fixture's two clocks.
TEST_F(ClockEditor, NewClockIsAppendedWithTheChosenZone)
{
    Create(zones);
    editor->NewClock(document->Root().WorldTime());
    Q_EMIT editor->TzByNameCombo()->activated(RowOf("UTC"));
    editor->CaptionEdit()->setText(QStringLiteral("   "));
    ClickOk();
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(document->Root().WorldTime().Count(), 3);
    EXPECT_EQ(document->Root().WorldTime().Items(2).TimeZone(), QStringLiteral("UTC"));
    EXPECT_EQ(document->Root().WorldTime().Items(2).Caption(), QStringLiteral("   "));
    EXPECT_EQ(stored, 1);
}

// Both fixture clocks are captioned "Anna", so checking that only Items(1) changed shows the edit
// reaches the clock object it was given and not the first match by caption. A following NewClock
// empties the caption but keeps the zone from the last use.
TEST_F(ClockEditor, EditChangesTheClockItWasGivenAndANewClockKeepsItsZone)
{
    Create(zones);
    const TXMLClockType second = document->Root().WorldTime().Items(1);
    editor->EditClock(second, zones.FindZoneByKeyName(second.TimeZone()));
    EXPECT_EQ(editor->CaptionEdit()->text(), QStringLiteral("Anna"));
    EXPECT_EQ(editor->TzByNameCombo()->currentText(), QStringLiteral("South Standard Time"));
    editor->CaptionEdit()->setText(QStringLiteral("Anna in Sydney"));
    ClickOk();
    EXPECT_EQ(second.Caption(), QStringLiteral("Anna in Sydney"));
    EXPECT_EQ(document->Root().WorldTime().Items(0).Caption(), QStringLiteral("Anna"));
    EXPECT_EQ(document->Root().WorldTime().Items(0).TimeZone(), QStringLiteral("North Standard Time"));

    editor->NewClock(document->Root().WorldTime());
    EXPECT_EQ(editor->CaptionEdit()->text(), QString());
    EXPECT_EQ(editor->TzByNameCombo()->currentText(), QStringLiteral("South Standard Time"));
    editor->CaptionEdit()->setText(QStringLiteral("Ben"));
    ClickOk();
    ASSERT_EQ(document->Root().WorldTime().Count(), 3);
    EXPECT_EQ(document->Root().WorldTime().Items(2).TimeZone(), QStringLiteral("South Standard Time"));
}

TEST_F(ClockEditor, ClockWithAnUnknownZoneShowsNoneAndCancelKeepsIt)
{
    Create(zones);
    // Selects a zone first, so the following -1 checks show that EditClock clears a previous
    // choice rather than keeping it.
    Q_EMIT editor->TzCombo()->activated(0); // a zone used before
    const TXMLClockType clock = document->Root().WorldTime().Items(0);
    clock.SetTimeZone(QStringLiteral("(UTC+01:00) North")); // a display name written by hand
    // The clock's zone is a display name, not a key name, so no zone is passed and both lists show
    // no selection. Cancel then leaves the hand-written value in place.
    editor->EditClock(clock, nullptr);
    EXPECT_EQ(editor->TzCombo()->currentIndex(), -1);
    EXPECT_EQ(editor->TzByNameCombo()->currentIndex(), -1);
    ClickOk();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("You have to choose a time zone!"));
    ClickCancel();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(clock.TimeZone(), QStringLiteral("(UTC+01:00) North"));
    EXPECT_EQ(stored, 0);
}

// While the map is already shown on its own, a pick from the editor neither makes it modal nor
// selects a zone.
TEST_F(ClockEditor, ThumbnailDoesNothingWhileTheMapIsOpenOnItsOwn)
{
    Create(zones);
    zoneMap->ShowZoneMap();
    editor->NewClock(document->Root().WorldTime());
    editor->PickOnMap();
    EXPECT_FALSE(zoneMap->isModal());
    EXPECT_EQ(editor->TzCombo()->currentIndex(), -1);
}

// Uses the system zone database with a fake clock and skips the test when India Standard Time is
// not there. The cases run in order and share one editor, so the unlisted-region case expects the
// zone chosen by the Iran case before it. After each pick the map is shown modally, a click closes
// it, and both lists agree on the row.
TEST_F(ClockEditor, MapPickSelectsTheFirstZoneOfThatOffset)
{
    FakeClock clock;
    clock.utc = DateTime(2026, 6, 1);
    const TRegistryTimeZones system { TTzdbZoneSource(clock, DefaultZoneinfoDir()) };
    if (!system.FindZoneByKeyName(QStringLiteral("India Standard Time"))) {
        GTEST_SKIP() << "no India Standard Time in the system's zone database";
    }
    Create(system);
    const QImage colours = MapPictures::ZoneColours();
    struct Case
    {
        const char* name;
        std::uint32_t colour;
        const char* key;
    };
    const Case cases[] = {
        { "India", MapRegions[26].colour, "India Standard Time" },
        { "Iran", MapRegions[25].colour, "Iran Standard Time" },
        { "an unlisted region keeps the zone", UnlistedRegionColours[0], "Iran Standard Time" },
    };
    editor->NewClock(document->Root().WorldTime());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = PixelOfColour(colours, c.colour);
        ASSERT_TRUE(at);
        editor->PickOnMap();
        ASSERT_TRUE(zoneMap->isVisible());
        EXPECT_TRUE(zoneMap->isModal());
        QTest::mouseClick(zoneMap.get(), Qt::LeftButton, {}, *at);
        EXPECT_FALSE(zoneMap->isVisible());
        EXPECT_EQ(editor->TzByNameCombo()->currentText(), QString::fromLatin1(c.key));
        EXPECT_EQ(editor->TzCombo()->currentIndex(), editor->TzByNameCombo()->currentIndex());
    }
}

} // namespace
