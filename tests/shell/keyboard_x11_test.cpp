// Keys as a user presses them, sent through a private X server (xdotool) to the main window under a window manager
// (openbox), on the program's application object: the pages' Alt+letter buttons, the menu line's mnemonics, Alt
// with a letter in a dialog's text field, and the stop watch and a ringing alarm while a dialog is open.
#include "alarms/ui/alarm_shown_form.h"
#include "alarms/ui/alarms_page.h"
#include "app/ui/application.h"
#include "app/ui/page_control.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_form.h"
#include "stopwatch/ui/stopwatch_plug.h"
#include "support/fake_process_list.h"
#include "support/fake_time_server.h"
#include "support/main_form_harness.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager_suite.h"
#include "timesync/time_sync.h"
#include "timesync/ui/time_sync_page.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
#include "worktimer/ui/work_time_form.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/work_timer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

enum PageIndex
{
    WorkTimerPage = 0,
    AlarmsPage = 1,
    TimeSyncPage = 4,
};

bool XdoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

// Presses keys in xdotool's names ("alt+n") on the window that has the X input focus.
void PressKeys(const char* keys)
{
    ASSERT_TRUE(XdoTool({ QStringLiteral("key"), QString::fromLatin1(keys) })) << keys;
}

// Processes events until done() holds, for at most ten seconds; whether it came to hold.
bool WaitUntil(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, 10000);
}

// Has the window manager activate a window, as a click on it would.
void Activate(QWidget& window)
{
    XdoTool({ QStringLiteral("windowactivate"), QString::number(window.winId()) });
    EXPECT_TRUE(WaitUntil([&window] { return window.isActiveWindow(); })) << window.objectName().toStdString();
}

// Runs action on the next modal dialog once it is on screen and active, inside the event loop that runs it; then
// closes the dialog unless the action did. done() says whether the action has run.
class WhileModal
{
public:
    explicit WhileModal(std::function<void(QWidget&)> action)
        : m_action(std::move(action))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isActiveWindow()) {
                return;
            }
            m_poll.stop();
            m_action(*dialog);
            if (dialog->isVisible()) {
                dialog->close();
            }
            m_done = true;
        });
        m_poll.start();
    }

    bool done() const { return m_done; }

private:
    std::function<void(QWidget&)> m_action;
    QTimer m_poll;
    bool m_done = false;
};

struct KeyboardOnX11 : WindowManagerSuite, MainFormHarness
{
    // The main window on the given page, a test's own page in place of the placeholder, shown and active.
    void Open(int index, std::unique_ptr<TFeaturePage> page = nullptr)
    {
        ASSERT_TRUE(Load("<Config><Configuration><LastActivePage>" + QByteArray::number(index)
            + "</LastActivePage><StoreLastActive>1</StoreLastActive><MinimizeToTray>0</MinimizeToTray>"
              "<Autosave>0</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme>"
              "<DockForm>0</DockForm><AutoStart>0</AutoStart></Configuration><Alarm/></Config>"));
        TPageList pages = PlaceholderPages();
        if (page) {
            pages[static_cast<std::size_t>(index)] = std::move(page);
        }
        // The stop watch's item makes the Extras menu, and with it Alt+E on the menu line, what the program has.
        Create(std::move(pages), false,
            [](MainFormHarness& h) { h.shell->AddCommand(StopWatchCommand, StopwatchMenuItems(), [] {}); });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), 30000));
        Activate(*form);
        ASSERT_EQ(Pages()->currentIndex(), index);
    }

    // For a test whose page shows objects of its own: they must outlive the window.
    void CloseWindow()
    {
        windowParts.reset();
        form.reset();
    }
};

} // namespace

TEST_F(KeyboardOnX11, AltLettersPressTheAlarmsPageButtons)
{
    auto owned = std::make_unique<TAlarmsPage>(
        [this] { return store.Config().Alarm(); }, clock, prompts, dir.path(), QLocale::c());
    TAlarmsPage& page = *owned;
    Open(AlarmsPage, std::move(owned));
    // The buttons underline the letter.
    EXPECT_EQ(page.findChild<QToolButton*>(QStringLiteral("TBXItem13"))->text(), QStringLiteral(" &New "));

    QString title;
    WhileModal editor([&title](QWidget& dialog) { title = dialog.windowTitle(); });
    PressKeys("alt+n");
    ASSERT_TRUE(WaitUntil([&editor] { return editor.done(); }));
    EXPECT_EQ(title, QStringLiteral("Alarm"));

    store.Config().Alarm().Add().SetTitle(QStringLiteral("Tea"));
    page.RefreshAlarmList();
    page.AlarmsListView()->setCurrentItem(page.AlarmsListView()->topLevelItem(0));
    prompts.answers.push_back(PromptService::Answer::No);
    PressKeys("alt+d");
    ASSERT_TRUE(WaitUntil([this] { return !prompts.shown.empty(); }));
    EXPECT_EQ(prompts.shown.front().text, QStringLiteral("Are you sure you want to delete this alarm?"));
}

TEST_F(KeyboardOnX11, AltGOpensTheGeneralMenuOnTheTimeSyncPageAndAltTGetsTheTime)
{
    const auto document = TConfigDocument::FromBytes("<Config><TimeSync/></Config>");
    auto fake = std::make_unique<FakeTimeServer>();
    FakeTimeServer& server = *fake;
    TTimeSync sync(clock, std::move(fake), [&document] { return document->Root().TimeSync(); });
    FakeDesktopLauncher pageLauncher;
    const auto closeFirst = qScopeGuard([this] { CloseWindow(); }); // the page goes before what it shows
    Open(TimeSyncPage, std::make_unique<TTimeSyncPage>(sync, clock, pageLauncher));

    PressKeys("alt+g");
    EXPECT_TRUE(WaitUntil([this] { return Menu("GeneralMenu")->isVisible(); }));
    PressKeys("Escape");
    EXPECT_TRUE(WaitUntil([this] { return !Menu("GeneralMenu")->isVisible(); }));
    PressKeys("Escape"); // leaves the menu line
    EXPECT_EQ(server.Queries(), 0);

    QSignalSpy finished(&sync, &TTimeSync::RunFinished);
    PressKeys("alt+t");
    EXPECT_TRUE(finished.wait(10000));
    EXPECT_EQ(server.Queries(), 1);
}

TEST_F(KeyboardOnX11, AltWithALetterIsNotTypedIntoADialogsTextField)
{
    const auto document = TConfigDocument::FromBytes("<Config><WorkTime/><AppDB/></Config>");
    FakeProcessList processes;
    TProcessControl control(processes, clock);
    TActivityRecency mouse;
    TActivityRecency keyboard;
    TWorkTimer timer([&document] { return document->Root().WorkTime(); }, clock, control, mouse, keyboard);
    const auto closeFirst = qScopeGuard([this] { CloseWindow(); });
    Open(WorkTimerPage,
        std::make_unique<TWorkTimerPage>(
            timer, control, prompts, [&document] { return document->Root().AppDB(); }, activity));

    QString typed;
    WhileModal editor([&typed](QWidget& dialog) {
        auto* workForm = qobject_cast<TWorkTimeForm*>(&dialog);
        ASSERT_NE(workForm, nullptr);
        QLineEdit* title = workForm->TitleEdit();
        ASSERT_TRUE(title->hasFocus());
        // Alt+G belongs to the main window's menu line, which the dialog cannot reach; h is typed.
        PressKeys("alt+g");
        PressKeys("h");
        EXPECT_TRUE(WaitUntil([title] { return !title->text().isEmpty(); }));
        QTest::qWait(100);
        typed = title->text();
    });
    PressKeys("alt+n");
    ASSERT_TRUE(WaitUntil([&editor] { return editor.done(); }));
    EXPECT_EQ(typed, QStringLiteral("h"));
}

TEST_F(KeyboardOnX11, WhileTheOptionsDialogIsOpenTheStopWatchAndARingingAlarmAnswerTheirKeys)
{
    Open(WorkTimerPage);
    TStopwatch stopwatch(clock, QLocale::c());
    TStopwatchForm watch(stopwatch, QStringLiteral(":"));
    watch.ShowStopwatch(*form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&watch, 30000));
    TAlarmShownForm ringing(*form);
    ringing.ShowRinging(QStringLiteral("Tea"), QStringLiteral("08:00:00"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ringing, 30000));
    Activate(*form);

    bool started = false;
    bool snoozed = false;
    Qt::WindowModality modality = Qt::NonModal;
    WhileModal options([&](QWidget& dialog) {
        modality = dialog.windowModality();
        Activate(watch);
        PressKeys("alt+s");
        started = WaitUntil([&stopwatch] { return stopwatch.Running(); });
        Activate(ringing);
        PressKeys("alt+s");
        snoozed = WaitUntil([&ringing] { return ringing.Snoozed(); });
    });
    Item("ConfigurationItem")->trigger();
    ASSERT_TRUE(WaitUntil([&options] { return options.done(); }));
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_TRUE(started);
    EXPECT_TRUE(snoozed);
}

int main(int argc, char** argv)
{
    return RunWidgetTestsOnPrivateXServer<TApplication>(argc, argv);
}
