/*
 * Plugs the alarms into a main window harness the way the composition root does. The page takes
 * index 1 among placeholder pages, checking alarms is a step of the main tick, and the list
 * refresh runs on the first show. Answering every ringing alarm is an exit action. The sound and
 * the windows are fakes, so ringing is counted without audio or real windows. The test loads two
 * once-only alarms due together, ticks once, and exits the program.
 */
#include "alarms/alarm_check.h"
#include "alarms/alarm_list.h"
#include "alarms/ui/alarms_page.h"
#include "alarms/ui/alarms_plug.h"
#include "support/fake_alarm_sound.h"
#include "support/fake_alarm_windows.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr int AlarmsPageIndex = 1;

// The alarms in the main window, plugged in as the composition root does it.
struct AlarmsInMainForm : ::testing::Test, MainFormHarness
{
    // The QApplication is created once for the suite, before any fixture builds widgets.
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void Start(const QByteArray& alarms)
    {
        // Load must accept the assembled document. The alarms given by the test are placed inside
        // its Alarm element.
        ASSERT_TRUE(Load("<Config><Configuration><LastActivePage>1</LastActivePage><StoreLastActive>1</StoreLastActive>"
                         "<MinimizeToTray>0</MinimizeToTray><Autosave>0</Autosave><NavigationBar>1</NavigationBar>"
                         "<StatusBar>1</StatusBar><Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</AutoStart></"
                         "Configuration><Alarm>"
            + alarms + "</Alarm></Config>"));
        // Each call reads the alarms from the store again, so the page, the list and the check all
        // work on the store's current collection.
        const auto collection = [this] { return store.Config().Alarm(); };
        TPageList pages = PlaceholderPages();
        auto alarmsPage = std::make_unique<TAlarmsPage>(collection, clock, prompts, dir.path(), QLocale::c());
        page = alarmsPage.get();
        pages[AlarmsPageIndex] = std::move(alarmsPage);
        // The callback runs inside Create and registers the steps by their AlarmsOrder positions.
        // The list is made before the check, because the check keeps a reference to it.
        Create(std::move(pages), false, [this, collection](MainFormHarness& h) {
            h.mainTick->Add(AlarmsOrder::CheckAlarms,
                MakeTickStep(QStringLiteral("CheckAlarms"), [this] { check->CheckAlarms(); }));
            h.firstShow->Add(AlarmsOrder::RefreshAlarmList, QStringLiteral("RefreshAlarmList"),
                [this] { page->RefreshAlarmList(); });
            list = std::make_unique<TAlarmList>(TAlarmListServices { clock, collection, sound, windows, nullptr,
                QString(), QStringLiteral(":"), [this](const QString& text) { form->ShowStatusText(text); },
                [this] { page->RefreshAlarmList(); } });
            check = std::make_unique<TAlarmCheck>(clock, collection, *list);
        });
        // The exit action answers every ringing alarm. The saved file checked below shows that
        // this happens before the document is saved.
        form->ExitActions().Add(
            AlarmsOrder::AnswerRingingAlarms, QStringLiteral("AnswerRingingAlarms"), [this] { list->StopAll(); });
        form->show();
    }

    // The form goes first, because its steps and exit action call into list and check through
    // this. The check goes before the list, because it refers to the list.
    void TearDown() override
    {
        form.reset();
        check.reset();
        list.reset();
    }

    static QByteArray OnceAlarm(const char* title, double time)
    {
        // The time is written with ten decimals, so the day fraction reaches the document without
        // being rounded away.
        return "<AlarmInfo><Title>" + QByteArray(title) + "</Title><Time>" + QByteArray::number(time, 'f', 10)
            + "</Time><Sound>/s.wav</Sound><Occurence><Kind>0</Kind><Days><Sunday>1</Sunday><Monday>1</Monday>"
              "<Tuesday>1</Tuesday><Wednesday>1</Wednesday><Thursday>1</Thursday><Friday>1</Friday>"
              "<Saturday>1</Saturday></Days></Occurence></AlarmInfo>";
    }

    TAlarmsPage* page = nullptr;
    FakeAlarmSound sound;
    FakeAlarmWindows windows;
    std::unique_ptr<TAlarmList> list;
    std::unique_ptr<TAlarmCheck> check;
};

TEST_F(AlarmsInMainForm, TwoRingTogetherAndExitStopsBothBeforeSaving)
{
    // Both alarms share one time, so a single tick makes both ring.
    Start(OnceAlarm("Tea", 46000.5) + OnceAlarm("Coffee", 46000.5));
    EXPECT_EQ(page->AlarmsListView()->topLevelItemCount(), 2);
    mainTick->Tick();
    EXPECT_EQ(list->RingingCount(), 2);
    EXPECT_EQ(Status().Text(), QStringLiteral("Alarm activated..."));
    form->ExitProgram();
    EXPECT_EQ(list->RingingCount(), 0);
    QFile saved(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // After exit, neither once-only alarm is in the saved document.
    EXPECT_FALSE(saved.readAll().contains("<AlarmInfo>"));
}

} // namespace
