/*
 * Tests the Alarm dialog as the Alarms page opens it. Each test first queues an action with
 * WhileOpen, then calls NewAlarm or EditAlarm, which block in the dialog's modal loop. The queued
 * action runs inside that loop and then accepts or cancels the dialog. Afterwards the test checks
 * the alarm records in the document or the prompts that the fake service recorded. "Now" comes
 * from the fake clock's local value, given as a day number plus a day fraction built by At.
 */
#include "page_fixture.h"
#include "support/accessible_action.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

struct AlarmDialog : ::testing::Test, PageFixture
{ };

TEST_F(AlarmDialog, NewAlarmStartsAnHourAheadAsOnce)
{
    // Each case gives the moment of "now" and the date and time the fresh dialog must show one
    // hour later.
    struct Case
    {
        double now;
        QDate date;
        QTime time;
    };
    // The second case crosses midnight: 23:30 plus one hour is 00:30 on 4 May, so the date field
    // must roll forward too.
    const Case cases[] = {
        { At(2025, 5, 3, 14, 20, 35), QDate(2025, 5, 3), QTime(15, 20, 35) },
        { At(2025, 5, 3, 23, 30), QDate(2025, 5, 4), QTime(0, 30) },
    };
    for (const Case& c : cases) {
        clock.local = c.now;
        WhileOpen(
            [&](TAlarmForm& form) {
                EXPECT_EQ(form.DateDTP()->date(), c.date);
                EXPECT_EQ(form.StartDTP()->time(), c.time);
                EXPECT_TRUE(form.OnceRadio()->isChecked());
                EXPECT_TRUE(form.DateDTP()->isEnabled());
                EXPECT_FALSE(form.OccurenceGB()->isEnabled());
                EXPECT_TRUE(form.PresetRadio(TAlarmKind::EveryDay)->isChecked());
                for (int day = 0; day < 7; ++day) {
                    EXPECT_TRUE(form.DayCheck(day)->isChecked());
                    EXPECT_FALSE(form.DayCheck(day)->isEnabled());
                }
                EXPECT_TRUE(form.TitleEdit()->text().isEmpty());
                EXPECT_EQ(form.SoundEdit()->text(), DefaultSound());
                EXPECT_EQ(form.ThePageControl()->currentIndex(), 0);
                // The title is typed and the dialog cancelled, so the record count must stay at
                // zero.
                form.TitleEdit()->setText(QStringLiteral("typed, then cancelled"));
            },
            false);
        page.NewAlarm();
        // seenVisible proves that the action ran while the dialog was shown, not after it had
        // closed.
        EXPECT_TRUE(seenVisible);
        EXPECT_EQ(Alarms().Count(), 0);
    }
}

TEST_F(AlarmDialog, CustomDaysFromThePresets)
{
    clock.local = At(2025, 5, 3, 14, 20, 35);
    WhileOpen(
        [](TAlarmForm& form) {
            // As assistive technology toggles them: the state changes without a click.
            form.TitleEdit()->setText(QStringLiteral("Gym"));
            ToggleAccessibly(form.RegularlyRadio());
            EXPECT_FALSE(form.DateDTP()->isEnabled());
            // Choosing Regularly disables the date. Picking Workdays and then Custom keeps the
            // workday ticks and enables the day boxes, and toggling day 3 clears it. The result is
            // the days 1, 2, 4 and 5 checked below.
            ToggleAccessibly(form.PresetRadio(TAlarmKind::Workdays));
            ToggleAccessibly(form.PresetRadio(TAlarmKind::Custom));
            EXPECT_TRUE(form.DayCheck(3)->isEnabled());
            ToggleAccessibly(form.DayCheck(3));
        },
        true);
    page.NewAlarm();
    ASSERT_EQ(Alarms().Count(), 1);
    const TXMLAlarmInfoType alarm = Alarms().Items(0);
    EXPECT_EQ(alarm.Title(), QStringLiteral("Gym"));
    // The Custom choice is stored as kind 4.
    EXPECT_EQ(alarm.Occurence().Kind(), 4);
    TWeekdays expected;
    for (const int day : { 1, 2, 4, 5 }) {
        expected.Set(day, true);
    }
    EXPECT_EQ(ReadDaysOrNone(alarm.Occurence().Days()), expected);
    // The stored time is one hour after 14:20:35, with the seconds kept. Both sides go through
    // WallMsOf, so the same conversion applies to each.
    EXPECT_EQ(WallMsOf(alarm.Time()), WallMsOf(At(2025, 5, 3, 15, 20, 35)));
    EXPECT_EQ(page.AlarmsListView()->topLevelItemCount(), 1);
}

TEST_F(AlarmDialog, EditingAOnceAlarmAndChangingTheTime)
{
    // The alarm is added with kind 0, so it opens as Once. Editing changes its date and time but
    // must keep that kind.
    const TXMLAlarmInfoType alarm = Add(QStringLiteral("Tea"), At(2025, 5, 7, 9, 5), 0);
    WhileOpen(
        [](TAlarmForm& form) {
            EXPECT_TRUE(form.OnceRadio()->isChecked());
            EXPECT_FALSE(form.OccurenceGB()->isEnabled());
            EXPECT_TRUE(form.PresetRadio(TAlarmKind::EveryDay)->isChecked());
            EXPECT_EQ(form.TitleEdit()->text(), QStringLiteral("Tea"));
            form.StartDTP()->setTime(QTime(10, 15, 20));
            form.DateDTP()->setDate(QDate(2025, 5, 8));
        },
        true);
    // EditAlarm writes into the same record, so the alarm handle read afterwards sees 8 May at
    // 10:15:20.
    page.EditAlarm(alarm);
    EXPECT_EQ(WallMsOf(alarm.Time()), WallMsOf(At(2025, 5, 8, 10, 15, 20)));
    EXPECT_EQ(alarm.Occurence().Kind(), 0);
}

TEST_F(AlarmDialog, ChecksKeepTheDialogOpenWithTheEntries)
{
    struct Case
    {
        QString title;
        QString sound;
        QString message;
    };
    // The cases follow the order in which the checks fail: the title first, then a missing sound,
    // then a sound file that does not exist.
    const Case cases[] = {
        { QString(), QString(), QStringLiteral("You have to enter a title!") },
        { QStringLiteral("Tea"), QString(),
            QStringLiteral("You have to specify a sound to play when the alarm is due!") },
        { QStringLiteral("Tea"), QStringLiteral("/no/such.wav"),
            QStringLiteral("The sound file you have entered does not exist!") },
    };
    for (const Case& c : cases) {
        prompts.shown.clear();
        WhileOpen(
            [&](TAlarmForm& form) {
                form.TitleEdit()->setText(c.title);
                form.SoundEdit()->setText(c.sound);
                // A failing check shows exactly one prompt and leaves the dialog open with the
                // entries as typed. WhileOpen then rejects it, because it is still visible.
                form.OkButtonClick();
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(form.TitleEdit()->text(), c.title);
            },
            false);
        page.NewAlarm();
        ASSERT_EQ(prompts.shown.size(), 1u);
        // The prompt's caption is the program's name, not a word such as Error.
        EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Zentrova"));
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_EQ(prompts.shown[0].icon, PromptService::Icon::None);
        EXPECT_EQ(Alarms().Count(), 0);
    }
}

TEST_F(AlarmDialog, CancelLeavesTheRecord)
{
    const TXMLAlarmInfoType alarm = Add(QStringLiteral("Tea"), At(2025, 5, 7, 9, 5), 1);
    // The markup is compared byte for byte before and after, which proves that Cancel wrote
    // nothing, not even the changed kind or title.
    const QByteArray before = document->Markup();
    WhileOpen(
        [](TAlarmForm& form) {
            form.TitleEdit()->setText(QStringLiteral("Coffee"));
            form.RegularlyRadio()->setChecked(true);
            form.PresetRadio(TAlarmKind::Weekend)->setChecked(true);
        },
        false);
    page.EditAlarm(alarm);
    EXPECT_EQ(document->Markup(), before);
}

TEST_F(AlarmDialog, SoundChoiceStartsInTheCurrentSoundsFolder)
{
    prompts.fileAnswers.push_back(QStringLiteral("/tmp/other.wav"));
    WhileOpen([](TAlarmForm& form) { form.RingButtonClick(); }, false);
    page.NewAlarm();
    ASSERT_EQ(prompts.fileChoices.size(), 1u);
    // The file chooser starts in the Sound folder and offers three filters. The queued answer only
    // lets the chooser return.
    EXPECT_EQ(prompts.fileChoices[0].folder, SoundFolder());
    EXPECT_EQ(prompts.fileChoices[0].filters.size(), 3);
}

TEST_F(AlarmDialog, AnUnreadableAlarmEditsAsNew)
{
    // The Time "x" cannot be read, so the list row has an empty time column. Editing the record
    // treats it as new: Once, one hour after 14:00, stored with kind 0.
    document = TConfigDocument::FromBytes("<Config><Alarm><AlarmInfo><Title>Tea</Title><Time>x</Time><Sound>"
        + DefaultSound().toUtf8() + "</Sound></AlarmInfo></Alarm></Config>");
    clock.local = At(2025, 5, 3, 14, 0);
    page.RefreshAlarmList();
    EXPECT_EQ(page.AlarmsListView()->topLevelItem(0)->text(0), QStringLiteral("Tea"));
    EXPECT_TRUE(page.AlarmsListView()->topLevelItem(0)->text(1).isEmpty());
    WhileOpen([](TAlarmForm& form) { EXPECT_TRUE(form.OnceRadio()->isChecked()); }, true);
    page.EditAlarm(Alarms().Items(0));
    EXPECT_EQ(WallMsOf(Alarms().Items(0).Time()), WallMsOf(At(2025, 5, 3, 15, 0)));
    EXPECT_EQ(Alarms().Items(0).Occurence().Kind(), 0);
}

} // namespace
