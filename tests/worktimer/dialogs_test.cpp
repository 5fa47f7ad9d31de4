// The editor, the app picker, the work sessions and the adjustment, offscreen with the prompt fake.
#include "page_fixture.h"

#include "platform/process_list.h"

#include "widgets/link_label.h"
#include "worktimer/ui/adjust_time_form.h"
#include "worktimer/ui/app_picker_form.h"
#include "worktimer/ui/work_sessions_form.h"
#include "worktimer/ui/work_time_form.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Builds one Project record titled T with the given kind and ProgramsRunning content; extra goes
// after ProgramsRunning. TimeNow is 3725 seconds, which the adjustment shows as 001:02:05 (3600 +
// 120 + 5).
QByteArray Timer(const QByteArray& kind, const QByteArray& running, const QByteArray& extra = {})
{
    return "<Project><Title>T</Title><Kind>" + kind
        + "</Kind><MouseActivity>0</MouseActivity><KeybActivity>0</KeybActivity><Status>0</Status>"
          "<TimeWorked>0</TimeWorked><TimeNow>3725</TimeNow><ProgramsRunning>"
        + running + "</ProgramsRunning>" + extra + "</Project>";
}

// Copies a TXMLNameList into a QStringList, so EXPECT_EQ can compare it and print it on failure.
QStringList Names(const TXMLNameList& list)
{
    QStringList names;
    for (const QString& name : list) {
        names << name;
    }
    return names;
}

// Texts of all rows of the dialog's QListWidget with the given object name, in row order.
QStringList Rows(QWidget* dialog, const char* list)
{
    QStringList rows;
    auto* widget = dialog->findChild<QListWidget*>(QString::fromLatin1(list));
    for (int i = 0; i < widget->count(); ++i) {
        rows << widget->item(i)->text();
    }
    return rows;
}

// Finds a tool button by object name and clicks it.
void ClickTool(QWidget* dialog, const char* name)
{
    dialog->findChild<QToolButton*>(QString::fromLatin1(name))->click();
}

} // namespace

TEST_F(WorkTimerPageFixture, EditorKeepsUnchangedListsAndDeletesWhatIsDeleted)
{
    Start(Timer("1", "<Name>notepad</Name><Name>calc</Name>"));
    Select(0);
    // The handler is set before EditSelected, so it can act on the editor that call opens; here it
    // only presses OK.
    WhenModal([](QWidget* dialog) { Click(dialog, "OkButton"); });
    page->EditSelected();
    EXPECT_EQ(Names(Project(0).ProgramsRunning()), QStringList({ QStringLiteral("notepad"), QStringLiteral("calc") }));
    EXPECT_EQ(Project(0).TimeNow(), 0); // every OK sets the total to zero

    Select(0);
    WhenModal([](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("RunningLV"));
        // Delete is expected disabled until a row is current, and enabled once row 1, calc, is
        // chosen; only calc is then removed.
        EXPECT_FALSE(dialog->findChild<QToolButton*>(QStringLiteral("RunningDeleteButton"))->isEnabled());
        list->setCurrentRow(1);
        EXPECT_TRUE(dialog->findChild<QToolButton*>(QStringLiteral("RunningDeleteButton"))->isEnabled());
        ClickTool(dialog, "RunningDeleteButton");
        Click(dialog, "OkButton");
    });
    page->EditSelected();
    EXPECT_EQ(Names(Project(0).ProgramsRunning()), QStringList({ QStringLiteral("notepad") }));
}

TEST_F(WorkTimerPageFixture, AManualTimerSwitchedToAutomaticStoresWhatWasAdded)
{
    Start(Timer("0", "<Name>stale</Name>"));
    Select(0);
    // Answers to three input prompts, in order: winword, winword again, then nullopt as a
    // cancelled prompt.
    prompts.inputAnswers = { QStringLiteral("winword"), QStringLiteral("winword"), std::nullopt };
    WhenModal([](QWidget* dialog) {
        EXPECT_TRUE(Rows(dialog, "RunningLV").isEmpty()); // a manual timer shows empty lists
        EXPECT_FALSE(dialog->findChild<QToolButton*>(QStringLiteral("RunningNewButton"))->isEnabled());
        // Switching to Automatic is what enables New. The stale name of the manual record is not
        // shown, and the checks below expect it gone after OK.
        dialog->findChild<QRadioButton*>(QStringLiteral("AutomaticRadio"))->click();
        EXPECT_TRUE(dialog->findChild<QToolButton*>(QStringLiteral("RunningNewButton"))->isEnabled());
        ClickTool(dialog, "RunningNewButton");
        ClickTool(dialog, "RunningNewButton"); // the same name again: not added
        ClickTool(dialog, "RunningNewButton"); // cancelled: nothing
        Click(dialog, "OkButton");
    });
    page->EditSelected();
    EXPECT_EQ(Project(0).Kind(), 1);
    EXPECT_EQ(Names(Project(0).ProgramsRunning()), QStringList({ QStringLiteral("winword") }));
    // All three prompts were shown, the duplicate and the cancelled one included, though only one
    // name was stored.
    ASSERT_EQ(prompts.inputs.size(), 3u);
    EXPECT_EQ(prompts.inputs[0].caption, QStringLiteral("New program"));
    EXPECT_EQ(prompts.inputs[0].prompt, QStringLiteral("Enter program (EXE file's name):"));
}

TEST_F(WorkTimerPageFixture, AnEmptyTitleIsRefusedAndOneBlankAccepted)
{
    Start({});
    // The first OK, with an empty title, is refused with one message and the editor stays open. A
    // single blank is then accepted as a title, so the check is for emptiness, not for whitespace.
    WhenModal([this](QWidget* dialog) {
        Click(dialog, "OkButton");
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("You have to enter a title!"));
        EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Zentrova"));
        dialog->findChild<QLineEdit*>(QStringLiteral("TitleEdit"))->setText(QStringLiteral(" "));
        Click(dialog, "OkButton");
    });
    page->NewWorkTimer();
    ASSERT_EQ(store.Config().WorkTime().Count(), 1);
    EXPECT_EQ(Project(0).Title(), QStringLiteral(" "));
}

TEST_F(WorkTimerPageFixture, TheEditorIsNotOpenedTwice)
{
    Start({});
    int opened = 0;
    // A second NewWorkTimer from inside the open editor checks reentry: opened has to stay 1.
    WhenModal([&](QWidget* dialog) {
        ++opened;
        page->NewWorkTimer(); // returns at once: the editor is showing
        Click(dialog, "CancelButton");
    });
    page->NewWorkTimer();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(store.Config().WorkTime().Count(), 0); // Cancel adds nothing
}

TEST_F(WorkTimerPageFixture, ThePickerListsEachRunningProgramOnceAndPicksOnlyASelectedRow)
{
    Start(Timer("1", ""));
    // Repeats and mixed case: the picker is expected to list awk, bash and Xorg once each, in an
    // order that ignores case, since Xorg would come first by character code.
    processes.names = { "bash", "Xorg", "bash", "bash", "awk" };
    Select(0);
    WhenModal([](QWidget* editor) {
        WhenModal([](QWidget* picker) {
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("App Picker"));
            EXPECT_EQ(Rows(picker, "AppsLB"),
                QStringList({ QStringLiteral("awk"), QStringLiteral("bash"), QStringLiteral("Xorg") }));
            auto* pick = picker->findChild<QPushButton*>(QStringLiteral("PickButton"));
            // Pick stays disabled until a row is current. Row 1 is bash, and it lands in
            // ProgramsNotRunning because that list's button opened the picker.
            EXPECT_FALSE(pick->isEnabled());
            picker->findChild<QListWidget*>(QStringLiteral("AppsLB"))->setCurrentRow(1);
            EXPECT_TRUE(pick->isEnabled());
            pick->click();
        });
        ClickTool(editor, "NotRunningRunningAppsButton");
        Click(editor, "OkButton");
    });
    page->EditSelected();
    EXPECT_EQ(Names(Project(0).ProgramsNotRunning()), QStringList({ QStringLiteral("bash") }));
}

TEST_F(WorkTimerPageFixture, APredefinedAppGivesItsProgramName)
{
    // The second Start argument adds a predefined AppEntry; picking it stores its ExeName,
    // soffice, not its display Name.
    Start(Timer("1", ""), "<AppEntry><Name>LibreOffice</Name><ExeName>soffice</ExeName></AppEntry>");
    Select(0);
    WhenModal([](QWidget* editor) {
        WhenModal([](QWidget* picker) {
            picker->findChild<QListWidget*>(QStringLiteral("AppsLB"))->setCurrentRow(0);
            Click(picker, "PickButton");
        });
        ClickTool(editor, "RunningPredefinedAppsButton");
        Click(editor, "OkButton");
    });
    page->EditSelected();
    EXPECT_EQ(Names(Project(0).ProgramsRunning()), QStringList({ QStringLiteral("soffice") }));
}

TEST_F(WorkTimerPageFixture, BrowseAddsTheResolvedFilesNameEvenTwice)
{
    QTemporaryDir dir2;
    // A regular file soffice.bin with a link named libreoffice pointing to it. The record already
    // lists soffice, and browsing to the link adds soffice, the target's name without .bin, a
    // second time. The .hidden path, never created, adds nothing.
    QFile target(dir2.path() + QStringLiteral("/soffice.bin"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();
    const QString link = dir2.path() + QStringLiteral("/libreoffice");
    ASSERT_TRUE(QFile::link(target.fileName(), link));
    Start(Timer("1", "<Name>soffice</Name>"));
    Select(0);
    prompts.fileAnswers = { link, dir2.path() + QStringLiteral("/.hidden") };
    WhenModal([](QWidget* dialog) {
        ClickTool(dialog, "RunningBrowseButton");
        ClickTool(dialog, "RunningBrowseButton");
        Click(dialog, "OkButton");
    });
    page->EditSelected();
    EXPECT_EQ(
        Names(Project(0).ProgramsRunning()), QStringList({ QStringLiteral("soffice"), QStringLiteral("soffice") }));
    ASSERT_EQ(prompts.fileChoices.size(), 2u);
    // The first file prompt is expected to open in /usr/bin, list executables first, and offer the
    // Applications (*.exe) filter.
    EXPECT_EQ(prompts.fileChoices[0].folder, QStringLiteral("/usr/bin"));
    EXPECT_TRUE(prompts.fileChoices[0].executablesFirst);
    EXPECT_EQ(prompts.fileChoices[0].filters, QStringList({ QStringLiteral("Applications (*.exe)") }));
}

TEST_F(WorkTimerPageFixture, TheActivityHintsSayWhenTheDesktopCannotReportIt)
{
    // With activity reporting unsupported, the mouse box's hint gains the note in parentheses; the
    // keyboard box's text is compared exactly as the editor sets it.
    activity.supported = false;
    Start({});
    const TWorkTimeForm& editor = page->WorkTimeForm();
    EXPECT_EQ(editor.findChild<QCheckBox*>(QStringLiteral("MouseCB"))->toolTip(),
        QStringLiteral("This timer will be started only when there is mouse activity (not available on this desktop)"));
    EXPECT_EQ(editor.findChild<QCheckBox*>(QStringLiteral("KeybCB"))->text(),
        QStringLiteral("Only when there is keboard activity"));
}

// A desktop whose idle monitor reports input without its kind says so beside the two check boxes, as plain text; the
// answer is read again at every opening, as the backend may have been chosen after the editor was made.
TEST_F(WorkTimerPageFixture, TheEditorSaysWhenTheDesktopCannotTellTheMouseFromTheKeyboard)
{
    activity.tellsKindsApart = false;
    Start({});
    const auto* line = page->WorkTimeForm().findChild<QLabel*>(QStringLiteral("AnyInputLabel"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(),
        QStringLiteral("This desktop reports activity without telling the mouse from the keyboard: either box counts "
                       "all input."));
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    // The order false, true, false checks that the line both hides and shows again, so its
    // visibility is set at each opening and not only once.
    for (const bool tellsApart : { false, true, false }) {
        activity.tellsKindsApart = tellsApart;
        bool shown = tellsApart; // wrong until the editor showed
        WhenModal([&](QWidget* dialog) {
            shown = line->isVisible();
            Click(dialog, "CancelButton");
        });
        page->NewWorkTimer();
        EXPECT_EQ(shown, !tellsApart) << "tells apart: " << tellsApart;
    }
}

TEST_F(WorkTimerPageFixture, TheHistoryListsSessionsAndClearsOnlyOnOk)
{
    // Day values: 46000 plus 10/24 of a day is 10:00, and the session ends 1.5/24 later, which the
    // list shows as 001:30:00. The second session has an empty Started and is expected to give
    // empty cells.
    const double ten = 46000 + 10.0 / 24;
    const QByteArray sessions = "<WorkSessions><ASession><Started>" + QByteArray::number(ten, 'f', 10)
        + "</Started><Finished>" + QByteArray::number(ten + 1.5 / 24, 'f', 10)
        + "</Finished></ASession><ASession><Started></Started><Finished>46000.5</Finished></ASession></WorkSessions>";
    QByteArray document = Timer("0", "", sessions);
    // The title holds escaped markup, so the plain-text label shows <b>x</b> & <i>y</i> literally,
    // not as formatting.
    document.replace("<Title>T</Title>", "<Title>&lt;b&gt;x&lt;/b&gt; &amp; &lt;i&gt;y&lt;/i&gt;</Title>");
    Start(document);
    Select(0);
    WhenModal([this](QWidget* dialog) {
        const auto* title = dialog->findChild<QLabel*>(QStringLiteral("PrjTitleLabel"));
        EXPECT_EQ(title->textFormat(), Qt::PlainText); // the title as typed, tags and all
        EXPECT_EQ(title->text(), QStringLiteral("<b>x</b> & <i>y</i>"));
        auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("SessionsLV"));
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("001:30:00"));
        EXPECT_TRUE(list->topLevelItem(0)->text(0).endsWith(QStringLiteral("10:00:00")));
        EXPECT_TRUE(list->topLevelItem(1)->text(0).isEmpty()); // unreadable: empty cells
        EXPECT_TRUE(list->topLevelItem(1)->text(2).isEmpty());
        // Prompt answers in order: the first Clear is cancelled and keeps both rows, the second is
        // confirmed and empties the list.
        prompts.answers = { PromptService::Answer::Cancel, PromptService::Answer::Ok };
        Click(dialog, "ClearButton");
        EXPECT_EQ(list->topLevelItemCount(), 2);
        Click(dialog, "ClearButton");
        EXPECT_EQ(list->topLevelItemCount(), 0);
        EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("ClearButton"))->isEnabled());
        EXPECT_EQ(prompts.shown.back().caption, QStringLiteral("Warning"));
        Click(dialog, "CloseButton");
    });
    // The sessions dialog opens from the page's link. Clearing there removes the stored sessions
    // but leaves TimeNow at 3725.
    Child<TLinkLabel>(QStringLiteral("SeeWorkSessionsLink"))->Clicked();
    EXPECT_EQ(Project(0).WorkSessions().Count(), 0);
    EXPECT_EQ(Project(0).TimeNow(), 3725);
}

TEST_F(WorkTimerPageFixture, TheAdjustmentStepsTheHoursAndStoresOnOk)
{
    Start(Timer("0", ""));
    Select(0);
    WhenModal([](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("TimeEdit"));
        // 3725 s shows as 001:02:05. Each IncreaseAction adds one hour, so two give 003:02:05, and
        // OK stores 3 * 3600 + 125 = 10925.
        EXPECT_EQ(field->displayText(), QStringLiteral("001:02:05"));
        dialog->findChild<QAction*>(QStringLiteral("IncreaseAction"))->trigger();
        dialog->findChild<QAction*>(QStringLiteral("IncreaseAction"))->trigger();
        EXPECT_EQ(field->displayText(), QStringLiteral("003:02:05"));
        Click(dialog, "OkButton");
    });
    page->AdjustSelected();
    EXPECT_EQ(Project(0).TimeNow(), 10925);

    // Reset shows zero, but Cancel discards it, so TimeNow stays at 10925.
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QAction*>(QStringLiteral("ResetAction"))->trigger();
        EXPECT_EQ(
            dialog->findChild<QLineEdit*>(QStringLiteral("TimeEdit"))->displayText(), QStringLiteral("000:00:00"));
        Click(dialog, "CancelButton");
    });
    page->AdjustSelected();
    EXPECT_EQ(Project(0).TimeNow(), 10925);
}

TEST_F(WorkTimerPageFixture, ATotalOf1000HoursOrMoreOpensWholeAndTooLargeIsRefused)
{
    QByteArray large = Timer("0", "");
    // 4442706 s is 1234 h, 5 min and 6 s (1234 * 3600 = 4442400, plus 306), which needs a fourth
    // hour position.
    large.replace("<TimeNow>3725</TimeNow>", "<TimeNow>4442706</TimeNow>");
    Start(large);
    Select(0);
    WhenModal([this](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("TimeEdit"));
        EXPECT_EQ(field->displayText(), QStringLiteral("1234:05:06"));
        Click(dialog, "OkButton");
        EXPECT_TRUE(prompts.shown.empty());
    });
    page->AdjustSelected();
    EXPECT_EQ(Project(0).TimeNow(), 4442706);

    // 2147483647, the largest int, is 596523:14:07. One hour more would exceed it, so OK is
    // refused with a message and the dialog stays open; Cancel then keeps the old total.
    Project(0).SetTimeNow(2147483647);
    WhenModal([this](QWidget* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("TimeEdit"));
        EXPECT_EQ(field->displayText(), QStringLiteral("596523:14:07"));
        dialog->findChild<QAction*>(QStringLiteral("IncreaseAction"))->trigger();
        Click(dialog, "OkButton");
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The total time cannot exceed 596523:14:07!"));
        Click(dialog, "CancelButton");
    });
    page->AdjustSelected();
    EXPECT_EQ(Project(0).TimeNow(), 2147483647);
}

// Assistive technology reads the line edit's text, from which an input mask drops its blanks: the field must read
// as it shows, zeros and all.
TEST_F(WorkTimerPageFixture, TheAdjustmentFieldReadsToAssistiveTechnologyAsItShows)
{
    // Makes an edit that only triggers the named action in the dialog, for rows that step or
    // reset.
    const auto trigger = [](const char* action) {
        return [action](QWidget* dialog, QLineEdit*) {
            dialog->findChild<QAction*>(QString::fromLatin1(action))->trigger();
        };
    };
    // Each row gives a starting total, an optional edit and the expected display text. Reset on a
    // four-position total keeps four positions: 0000:00:00.
    const struct
    {
        const char* name;
        QByteArray total;
        std::function<void(QWidget* dialog, QLineEdit* field)> edit;
        const char* shown;
    } rows[] = {
        { "ThreeHourPositions", "3725", {}, "001:02:05" },
        { "FourHourPositions", "4442706", {}, "1234:05:06" },
        { "Increased", "3725", trigger("IncreaseAction"), "002:02:05" },
        { "Reset", "4442706", trigger("ResetAction"), "0000:00:00" },
        { "ZeroTyped", "3725",
            [](QWidget*, QLineEdit* field) {
                // Position 2 is the last hour digit of 001:02:05; typing 0 there gives 000:02:05,
                // with its zeros kept.
                field->setCursorPosition(2);
                QTest::keyClick(field, Qt::Key_0);
            },
            "000:02:05" },
    };
    Start(Timer("0", ""));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets its own total and reopens the adjustment; every row ends with Cancel, so
        // no edit carries over to the next row.
        Project(0).SetTimeNow(row.total.toInt());
        Select(0);
        QString value;
        QString text;
        QString shown;
        WhenModal([&](QWidget* dialog) {
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("TimeEdit"));
            if (row.edit) {
                row.edit(dialog, field);
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(accessible, nullptr);
            ASSERT_NE(accessible->textInterface(), nullptr);
            // Both the accessible Value and the whole range of the text interface are read, and
            // each has to equal displayText.
            value = accessible->text(QAccessible::Value);
            text = accessible->textInterface()->text(0, accessible->textInterface()->characterCount());
            shown = field->displayText();
            Click(dialog, "CancelButton");
        });
        page->AdjustSelected();
        EXPECT_EQ(shown, QString::fromLatin1(row.shown));
        EXPECT_EQ(value, shown);
        EXPECT_EQ(text, shown);
    }
}

TEST_F(WorkTimerPageFixture, ATimerOnARealProgramPickedFromTheRunningAppsCountsWhileItRuns)
{
    const std::unique_ptr<ProcessList> real = CreateProcessList();
    // A real process list replaces the fake for this test; it has to outlive the form, which is
    // why form is reset at the end.
    processSource = real.get();
    // A copy of sleep by a name no other process of the machine has.
    QTemporaryDir bin;
    const QString program = bin.path() + QStringLiteral("/ztsleeper");
    // A copy of /bin/sleep under a unique name, so the picker finds exactly one entry for it.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess sleeper;
    sleeper.start(program, { QStringLiteral("30") });
    ASSERT_TRUE(sleeper.waitForStarted());
    Start({});
    WhenModal([](QWidget* editor) {
        editor->findChild<QLineEdit*>(QStringLiteral("TitleEdit"))->setText(QStringLiteral("Sleeping"));
        editor->findChild<QRadioButton*>(QStringLiteral("AutomaticRadio"))->click();
        WhenModal([](QWidget* picker) {
            auto* list = picker->findChild<QListWidget*>(QStringLiteral("AppsLB"));
            const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("ztsleeper"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            Click(picker, "PickButton");
        });
        ClickTool(editor, "RunningRunningAppsButton");
        Click(editor, "OkButton");
    });
    page->NewWorkTimer();
    ASSERT_EQ(Names(Project(0).ProgramsRunning()), QStringList({ QStringLiteral("ztsleeper") }));
    // After two ticks with ztsleeper running, the timer is expected to be running with one second
    // worked.
    Tick();
    Tick();
    EXPECT_EQ(Project(0).Status(), 1);
    EXPECT_EQ(Project(0).TimeWorked(), 1);
    sleeper.kill();
    sleeper.waitForFinished();
    // Once the process is killed and reaped, one tick stops the timer, and the sessions dialog
    // then shows its run as one session.
    Tick();
    EXPECT_EQ(Project(0).Status(), 0);
    Select(0);
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QTreeWidget*>(QStringLiteral("SessionsLV"))->topLevelItemCount(), 1);
        Click(dialog, "CloseButton");
    });
    page->ShowSelectedSessions();
    form.reset(); // before the real process list goes
}
