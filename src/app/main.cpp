#include "alarms/alarm_check.h"
#include "alarms/alarm_list.h"
#include "alarms/alarm_texts.h"
#include "alarms/player_alarm_sound.h"
#include "alarms/ui/alarm_shown_form.h"
#include "alarms/ui/alarms_page.h"
#include "app/config_store.h"
#include "app/first_show.h"
#include "app/form_pos.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/ui/application.h"
#include "app/ui/main_form.h"
#include "app/ui/qt_prompt_service.h"
#include "config/config_error.h"
#include "platform/activity_monitor.h"
#include "platform/app_folders.h"
#include "platform/auto_starter.h"
#include "platform/clock_setter.h"
#include "platform/desktop_launcher.h"
#include "platform/desktop_notifier.h"
#include "platform/font_registry.h"
#include "platform/linux/local_single_instance.h"
#include "platform/linux/system_clock.h"
#include "platform/pointer_buttons.h"
#include "platform/process_list.h"
#include "platform/sound_output.h"
#include "platform/termination_watcher.h"
#include "platform/udp_socket.h"
#include "platform/zone_bias.h"
#include "sounds/clock_sounds.h"
#include "sounds/shipped_sounds.h"
#include "sounds/sound_player.h"
#include "sounds/ui/sounds_page.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_form.h"
#include "timesync/id_sntp.h"
#include "timesync/sync_schedule.h"
#include "timesync/time_sync.h"
#include "timesync/ui/time_sync_page.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/ui/work_timer_plug.h"
#include "worktimer/work_timer.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/ui/add_tz_form.h"
#include "worldtime/ui/time_zones_form.h"
#include "worldtime/ui/world_time_page.h"
#include "worldtime/world_clock_list.h"

#include <QSessionManager>
#include <QSystemTrayIcon>

#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

bool StartedWithMinimize(const QStringList& arguments)
{
    return arguments.size() > 1 && arguments.at(1) == QStringLiteral("minimize");
}

// Command-line answers, given before any display is opened.
const char UsageText[] = "Usage: zentrova [minimize]\n"
                         "A personal time-management program: work timers, alarms, world clocks, clock sounds and\n"
                         "time synchronization, in one window and a tray icon.\n\n"
                         "  minimize    start hidden in the tray when \"Minimize on startup\" is set\n"
                         "  -h, --help  show this text and exit\n"
                         "  --version   show the version and exit\n";

// Answers --help and --version on standard output; true when the program should end.
bool AnswerCommandLine(int argc, char** argv)
{
    if (argc < 2) {
        return false;
    }
    if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(UsageText, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("zentrova %s\n", qPrintable(TMainForm::Version()));
        return true;
    }
    return false;
}

// Qt's X11 backing store hands its pixels to the X server in shared memory, and before it paints over pixels it
// has handed over it waits for the server's answer: for a window that repaints the same small area every frame
// (the running stop watch) that is a round trip, and two threads woken, per frame. Sent over the connection
// instead, a small repaint costs one write. Set before the application connects; a value the user set stays.
void PaintWithoutSharedMemory()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (AnswerCommandLine(argc, argv)) {
        return 0;
    }
    PaintWithoutSharedMemory();
    TApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // numbers with a fraction are written and read with '.'

    LocalSingleInstance instance(LocalSingleInstance::SessionRuntimeFolder(), LocalSingleInstance::SessionDisplay());
    if (!instance.TryBecomePrimary()) {
        return instance.WakePrimary() ? 0 : 1;
    }

    const AppFolders folders = ResolveAppFolders(QCoreApplication::applicationDirPath(), UserConfigHome());
    const LcdFont font(folders.resource);

    QtPromptService prompts;
    if (!folders.installFailure.isEmpty()) {
        prompts.Ask(QStringLiteral("Fatal error"), folders.installFailure, PromptService::Icon::Error,
            PromptService::Buttons::Ok);
        return 1;
    }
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
    TMainTick mainTick(clock);
    TFirstShowActions firstShow;

    TTimeSync timeSync(clock,
        std::make_unique<TIdSNTP>(CreateUdpSocket(), CreateZoneBias(), CreateClockSetter(), clock),
        [&store] { return store.Config().TimeSync(); });
    timeSync.SetOnSynchronized([&store, &clock] { RecordSyncTime(store.Config().TimeSync(), clock); });
    mainTick.Add(TTickOrder::CheckSyncSchedule,
        MakeTickStep(QStringLiteral("CheckSyncSchedule"), [&timeSync] { timeSync.CheckSyncSchedule(); }));
    const std::unique_ptr<DesktopLauncher> launcher = CreateDesktopLauncher();

    // The shared player; SDL is loaded from the module beside the program (installed: lib/zentrova/) at the
    // first sound.
    const std::unique_ptr<SoundOutput> soundOutput
        = CreateSoundOutput({ folders.program, folders.program + QStringLiteral("../lib/zentrova/") });
    TSoundPlayer soundPlayer(*soundOutput);
    const QString soundFolder = ShippedSoundFolder(folders.resource);
    const auto soundSettings = [&store] { return store.Config().Sounds(); };
    auto soundsPage = std::make_unique<TSoundsPage>(soundSettings, prompts, soundFolder);
    TSoundsPage& soundsPageShown = *soundsPage;

    // The work timers read the activity through the recorder, which passes every report on to the main window.
    const std::unique_ptr<ActivityMonitor> activityMonitor = CreateActivityMonitor();
    TActivityRecorder activity(*activityMonitor, clock);
    const std::unique_ptr<ProcessList> processList = CreateProcessList();
    TProcessControl processControl(*processList, clock);
    TWorkTimer workTimer([&store] { return store.Config().WorkTime(); }, clock, processControl, activity.MouseRecency(),
        activity.KeyboardRecency());
    auto workTimerPage = std::make_unique<TWorkTimerPage>(
        workTimer, processControl, prompts, [&store] { return store.Config().AppDB(); }, activity.IsSupported());
    TWorkTimerPage& workTimerPageRef = *workTimerPage;

    const auto alarms = [&store] { return store.Config().Alarm(); };
    auto alarmsPage = std::make_unique<TAlarmsPage>(alarms, clock, prompts, soundFolder, QLocale::system());
    TAlarmsPage& alarmsView = *alarmsPage;

    const TRegistryTimeZones timeZoneTable { TTzdbZoneSource(clock, DefaultZoneinfoDir()) };
    TWorldClockList worldClocks(
        timeZoneTable, [&store] { return store.Config().WorldTime(); }, QLocale::system());
    auto worldTimePage = std::make_unique<TWorldTimePage>(worldClocks, clock, prompts);
    TWorldTimePage& worldTime = *worldTimePage;
    firstShow.Add(TFirstShowOrder::FillWorldClockList, QStringLiteral("FillWorldClockList"),
        [&worldTime] { worldTime.FillWorldClockList(); });

    std::vector<std::unique_ptr<TFeaturePage>> pages;
    pages.push_back(std::move(workTimerPage));
    pages.push_back(std::move(alarmsPage));
    pages.push_back(std::move(worldTimePage));
    pages.push_back(std::move(soundsPage));
    pages.push_back(std::make_unique<TTimeSyncPage>(timeSync, clock, *launcher));

    // What the frame itself needs beyond the pages: autostart, docking, placement and the tray check.
    const std::unique_ptr<AutoStarter> autoStarter = CreateAutoStarter();
    const std::unique_ptr<PointerButtons> pointer = CreatePointerButtons();
    const TFormPos formPos(FormPosPath(UserConfigHome()));
    TMainFormServices services { clock, scheduler, store, prompts, activity, mainTick, firstShow };
    services.applyFeatureSettings = [&soundsPageShown] { soundsPageShown.LoadSettings(); };
    services.autoStarter = autoStarter.get();
    services.launcher = launcher.get();
    services.pointer = pointer.get();
    services.formPos = &formPos;
    services.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    services.globalPositions = QGuiApplication::platformName() != QLatin1String("wayland");
    TMainForm mainForm(services, std::move(pages), StartedWithMinimize(app.arguments()));
    prompts.SetParent(&mainForm);
    PlugWorkTimer(
        mainForm, mainTick, firstShow, workTimer, workTimerPageRef, [&store] { return store.LoadedFileTime(); });

    TClockSounds clockSounds(
        soundPlayer, clock, soundSettings, [&mainForm](const QString& text) { mainForm.ShowStatusText(text); },
        soundFolder + QLatin1String(ClockTickFileName));
    mainTick.Add(TTickOrder::PlayClockTick,
        MakeTickStep(QStringLiteral("PlayClockTick"), [&clockSounds] { clockSounds.PlayClockTick(); }));
    mainTick.Add(TTickOrder::PlayHourlySound,
        MakeTickStep(QStringLiteral("PlayHourlySound"), [&clockSounds] { clockSounds.PlayHourlySound(); }));
    mainForm.ExitActions().Add(
        TExitOrder::EndSounds, QStringLiteral("EndSounds"), [&soundPlayer] { soundPlayer.EndAll(); });

    // Its own top-level window, so hiding the main window to the tray leaves it where it is.
    TStopwatch stopwatch(clock, QLocale::system());
    TStopwatchForm stopwatchForm(stopwatch, TStopwatch::TimeSeparator(QLocale::system()));
    mainForm.PlugCommand(TCommand::StopWatch, [&stopwatchForm, &mainForm] { stopwatchForm.ShowStopwatch(mainForm); });

    // Alarms: the check once a second, each ringing alarm in a parentless window of its own, so dialogs modal to the
    // main window leave it answerable.
    TAlarmShownForms alarmWindows(mainForm);
    const std::unique_ptr<DesktopNotifier> notifier = CreateDesktopNotifier();
    TPlayerAlarmSound alarmSound(soundPlayer);
    TAlarmList alarmList(
        { clock, alarms, alarmSound, alarmWindows, notifier.get(), soundFolder + QLatin1String(AlarmFileName),
            TimeSeparator(QLocale::system()), [&mainForm](const QString& text) { mainForm.ShowStatusText(text); },
            [&alarmsView] { alarmsView.RefreshAlarmList(); } });
    TAlarmCheck alarmCheck(clock, alarms, alarmList);
    mainTick.Add(TTickOrder::CheckAlarms,
        MakeTickStep(QStringLiteral("CheckAlarms"), [&alarmCheck] { alarmCheck.CheckAlarms(); }));
    firstShow.Add(TFirstShowOrder::UpdateAlarmButtons, QStringLiteral("UpdateAlarmButtons"),
        [&alarmsView] { alarmsView.UpdateAlarmButtons(); });
    firstShow.Add(TFirstShowOrder::RefreshAlarmList, QStringLiteral("RefreshAlarmList"),
        [&alarmsView] { alarmsView.RefreshAlarmList(); });
    mainForm.PlugCommand(TCommand::AddAlarm, [&alarmsView] { alarmsView.NewAlarm(); });
    mainForm.ExitActions().Add(
        TExitOrder::AnswerRingingAlarms, QStringLiteral("AnswerRingingAlarms"), [&alarmList] { alarmList.StopAll(); });

    // World clocks: the editor and the map are made once here and only shown and hidden after that.
    TTimeZonesForm zoneMap(mainForm);
    TAddTzForm clockEditor(timeZoneTable, zoneMap, prompts, mainForm, [&worldTime] { worldTime.FillWorldClockList(); });
    worldTime.SetActions({ [&clockEditor, &store] { clockEditor.NewClock(store.Config().WorldTime()); },
        [&clockEditor](
            const TXMLClockType& edited, const TRegistryTimeZone* zone) { clockEditor.EditClock(edited, zone); },
        [&zoneMap] { zoneMap.ShowZoneMap(); } });
    mainForm.PlugCommand(TCommand::AddWorldClock, [&worldTime] { worldTime.NewClock(); });
    mainForm.PlugCommand(TCommand::TimeZones, [&zoneMap] { zoneMap.ShowZoneMap(); });

    // Leaves every event loop, a box's too, so a termination answered while a box is open ends the program.
    QObject::connect(
        &mainForm, &TMainForm::ProgramEnded, &app, [](int status) { QCoreApplication::exit(status); },
        Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::ActivationRequested, &mainForm, &TMainForm::ShowMainWindow);
    const std::unique_ptr<TerminationWatcher> termination = CreateTerminationWatcher();
    if (termination) {
        QObject::connect(
            termination.get(), &TerminationWatcher::TerminationRequested, &mainForm, &TMainForm::TerminateProgram);
    }
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &mainForm,
        [&mainForm](QSessionManager&) { mainForm.SessionEnding(); }, Qt::DirectConnection);

    mainForm.ShowAtStart();
    const int result = app.exec();
    instance.Release();
    return result;
}
