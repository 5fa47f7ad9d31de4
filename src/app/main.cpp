#include "app/config_store.h"
#include "app/first_show.h"
#include "app/form_pos.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/ui/application.h"
#include "app/ui/main_form.h"
#include "app/ui/placeholder_pages.h"
#include "app/ui/qt_prompt_service.h"
#include "config/config_error.h"
#include "platform/activity_monitor.h"
#include "platform/app_folders.h"
#include "platform/auto_starter.h"
#include "platform/clock_setter.h"
#include "platform/desktop_launcher.h"
#include "platform/font_registry.h"
#include "platform/linux/local_single_instance.h"
#include "platform/linux/system_clock.h"
#include "platform/pointer_buttons.h"
#include "platform/termination_watcher.h"
#include "platform/udp_socket.h"
#include "platform/zone_bias.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_form.h"
#include "timesync/id_sntp.h"
#include "timesync/sync_schedule.h"
#include "timesync/time_sync.h"
#include "timesync/ui/time_sync_page.h"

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

// --- main window: command-line answers given before any display is opened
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
// --- end main window

} // namespace

int main(int argc, char** argv)
{
    if (AnswerCommandLine(argc, argv)) {
        return 0;
    }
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

    std::vector<std::unique_ptr<TFeaturePage>> pages;
    pages.push_back(WorkTimerPlaceholder());
    pages.push_back(AlarmsPlaceholder());
    pages.push_back(WorldTimePlaceholder());
    pages.push_back(SoundsPlaceholder());
    pages.push_back(std::make_unique<TTimeSyncPage>(timeSync, clock, *launcher));

    const std::unique_ptr<ActivityMonitor> activity = CreateActivityMonitor();
    // --- main window: autostart, snapping, placement and the tray check
    const std::unique_ptr<AutoStarter> autoStarter = CreateAutoStarter();
    const std::unique_ptr<PointerButtons> pointer = CreatePointerButtons();
    const TFormPos formPos(FormPosPath(UserConfigHome()));
    TMainFormServices services { clock, scheduler, store, prompts, *activity, mainTick, firstShow };
    services.autoStarter = autoStarter.get();
    services.launcher = launcher.get();
    services.pointer = pointer.get();
    services.formPos = &formPos;
    services.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    services.globalPositions = QGuiApplication::platformName() != QLatin1String("wayland");
    // --- end main window
    TMainForm mainForm(services, std::move(pages), StartedWithMinimize(app.arguments()));
    prompts.SetParent(&mainForm);

    // Its own top-level window, so hiding the main window to the tray leaves it where it is.
    TStopwatch stopwatch(clock, QLocale::system());
    TStopwatchForm stopwatchForm(stopwatch, TStopwatch::TimeSeparator(QLocale::system()));
    mainForm.PlugCommand(TCommand::StopWatch, [&stopwatchForm, &mainForm] { stopwatchForm.ShowStopwatch(mainForm); });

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

    mainForm.ShowAtStart();
    const int result = app.exec();
    instance.Release();
    return result;
}
