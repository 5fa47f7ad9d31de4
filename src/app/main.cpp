#include "app/config_store.h"
#include "app/first_show.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/ui/application.h"
#include "app/ui/main_form.h"
#include "app/ui/placeholder_pages.h"
#include "app/ui/qt_prompt_service.h"
#include "config/config_error.h"
#include "platform/activity_monitor.h"
#include "platform/app_folders.h"
#include "platform/clock_setter.h"
#include "platform/desktop_launcher.h"
#include "platform/font_registry.h"
#include "platform/linux/local_single_instance.h"
#include "platform/linux/system_clock.h"
#include "platform/termination_watcher.h"
#include "platform/udp_socket.h"
#include "platform/zone_bias.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_form.h"
#include "timesync/id_sntp.h"
#include "timesync/sync_schedule.h"
#include "timesync/time_sync.h"
#include "timesync/ui/time_sync_page.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/ui/add_tz_form.h"
#include "worldtime/ui/time_zones_form.h"
#include "worldtime/ui/world_time_page.h"
#include "worldtime/world_clock_list.h"

#include <QSessionManager>

#include <clocale>

namespace {

bool StartedWithMinimize(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QStringLiteral("minimize");
}

} // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // numbers with a fraction are written and read with '.'

    LocalSingleInstance instance(LocalSingleInstance::SessionRuntimeFolder(), LocalSingleInstance::SessionDisplay());
    if (!instance.TryBecomePrimary()) {
        return instance.WakePrimary() ? 0 : 1;
    }

    const AppFolders folders = ResolveAppFolders(QCoreApplication::applicationDirPath(), UserConfigHome());
    const LcdFont font(folders.resource);

    QtPromptService prompts;
    TConfigStore store(folders.data);
    try {
        store.Load();
    } catch (const EConfigLoadError& error) {
        prompts.Ask(QStringLiteral("Fatal error"),
            QStringLiteral("Error reading data!\n\r") + QString::fromUtf8(error.what()), PromptService::Icon::Error,
            PromptService::Buttons::Ok);
        return 1;
    }

    SystemClock clock;
    TScheduler scheduler(clock);
    TMainTick mainTick;
    TFirstShowActions firstShow;

    TTimeSync timeSync(clock,
        std::make_unique<TIdSNTP>(CreateUdpSocket(), CreateZoneBias(), CreateClockSetter(), clock),
        [&store] { return store.Config().TimeSync(); });
    timeSync.SetOnSynchronized([&store, &clock] { RecordSyncTime(store.Config().TimeSync(), clock); });
    mainTick.Add(TTickOrder::CheckSyncSchedule,
        MakeTickStep(QStringLiteral("CheckSyncSchedule"), [&timeSync] { timeSync.CheckSyncSchedule(); }));
    const std::unique_ptr<DesktopLauncher> launcher = CreateDesktopLauncher();

    const TRegistryTimeZones timeZoneTable { TTzdbZoneSource(clock, DefaultZoneinfoDir()) };
    TWorldClockList worldClocks(
        timeZoneTable, [&store] { return store.Config().WorldTime(); }, QLocale::system());
    auto worldTimePage = std::make_unique<TWorldTimePage>(worldClocks, clock, prompts);
    TWorldTimePage& worldTime = *worldTimePage;
    mainTick.Add(TTickOrder::RefreshWorldClocks,
        MakeTickStep(QStringLiteral("RefreshWorldClocks"), [&worldTime] { worldTime.TickWorldClocks(); }));
    firstShow.Add(TFirstShowOrder::FillWorldClockList, QStringLiteral("FillWorldClockList"),
        [&worldTime] { worldTime.FillWorldClockList(); });

    std::vector<std::unique_ptr<TFeaturePage>> pages;
    pages.push_back(WorkTimerPlaceholder());
    pages.push_back(AlarmsPlaceholder());
    pages.push_back(std::move(worldTimePage));
    pages.push_back(SoundsPlaceholder());
    pages.push_back(std::make_unique<TTimeSyncPage>(timeSync, clock, *launcher));

    const std::unique_ptr<ActivityMonitor> activity = CreateActivityMonitor();
    TMainForm mainForm({ clock, scheduler, store, prompts, *activity, mainTick, firstShow }, std::move(pages),
        StartedWithMinimize(app.arguments()));
    prompts.SetParent(&mainForm);

    // Its own top-level window, so hiding the main window to the tray leaves it where it is.
    TStopwatch stopwatch(clock, QLocale::system());
    TStopwatchForm stopwatchForm(stopwatch, TStopwatch::TimeSeparator(QLocale::system()));
    mainForm.PlugCommand(TCommand::StopWatch, [&stopwatchForm, &mainForm] { stopwatchForm.ShowStopwatch(mainForm); });

    TTimeZonesForm zoneMap(mainForm);
    TAddTzForm clockEditor(timeZoneTable, zoneMap, prompts, mainForm, [&worldTime] { worldTime.FillWorldClockList(); });
    worldTime.SetActions({ [&clockEditor, &store] { clockEditor.NewClock(store.Config().WorldTime()); },
        [&clockEditor](
            const TXMLClockType& edited, const TRegistryTimeZone* zone) { clockEditor.EditClock(edited, zone); },
        [&zoneMap] { zoneMap.ShowZoneMap(); } });
    mainForm.PlugCommand(TCommand::AddWorldClock, [&worldTime] { worldTime.NewClock(); });
    mainForm.PlugCommand(TCommand::TimeZones, [&zoneMap] { zoneMap.ShowZoneMap(); });

    QObject::connect(&mainForm, &TMainForm::ProgramEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::ActivationRequested, &mainForm, &TMainForm::ShowMainWindow);
    const std::unique_ptr<TerminationWatcher> termination = CreateTerminationWatcher();
    if (termination) {
        QObject::connect(
            termination.get(), &TerminationWatcher::TerminationRequested, &mainForm, &TMainForm::ExitProgram);
    }
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &mainForm,
        [&mainForm](QSessionManager&) { mainForm.SessionEnding(); }, Qt::DirectConnection);

    if (!mainForm.StartsHidden()) {
        mainForm.show();
    }
    const int result = app.exec();
    instance.Release();
    return result;
}
