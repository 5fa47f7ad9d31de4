#include "alarms/ui/alarms_plug.h"
#include "app/command_line.h"
#include "app/config_store.h"
#include "app/form_pos.h"
#include "app/ui/application.h"
#include "app/ui/main_form.h"
#include "app/ui/qt_prompt_service.h"
#include "app/ui/shell.h"
#include "config/config_error.h"
#include "platform/activity_monitor.h"
#include "platform/app_folders.h"
#include "platform/auto_starter.h"
#include "platform/desktop_launcher.h"
#include "platform/display_platform.h"
#include "platform/font_registry.h"
#include "platform/linux/local_single_instance.h"
#include "platform/linux/system_clock.h"
#include "platform/pointer_buttons.h"
#include "platform/startup_notification.h"
#include "platform/termination_watcher.h"
#include "platform/tray_host.h"
#include "reports/export_command.h"
#include "reports/ui/report_plug.h"
#include "sounds/ui/sounds_plug.h"
#include "stopwatch/ui/stopwatch_plug.h"
#include "timesync/ui/time_sync_plug.h"
#include "worktimer/activity_recency.h"
#include "worktimer/ui/work_timer_plug.h"
#include "worldtime/ui/world_time_plug.h"

#include <QCoreApplication>
#include <QSessionManager>
#include <QSystemTrayIcon>

#include <clocale>
#include <cstdio>

namespace {

// The command line as the program got it, before the application exists to read it.
QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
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

// Loads Config.xml (else Backup.xml); false, after the "Fatal error" box, when the program cannot start.
bool LoadDocument(const AppFolders& folders, TConfigStore& store, PromptService& prompts)
{
    if (!folders.installFailure.isEmpty()) {
        prompts.Ask(QStringLiteral("Fatal error"), folders.installFailure, PromptService::Icon::Error,
            PromptService::Buttons::Ok);
        return false;
    }
    try {
        store.Load();
    } catch (const EConfigLoadError& error) {
        prompts.Ask(QStringLiteral("Fatal error"),
            QStringLiteral("Error reading data!\n\r") + QString::fromUtf8(error.what()), PromptService::Icon::Error,
            PromptService::Buttons::Ok);
        return false;
    }
    return true;
}

// Shows the window for a later start, with the startup id or activation token that start was given.
void ShowForLaterStart(TMainForm& mainForm, const ActivationToken& token)
{
    const QString platform = QGuiApplication::platformName();
    const bool x11 = token.kind == ActivationToken::Kind::X11StartupId && platform == QLatin1String("xcb")
        && IsValidActivationToken(token.value);
    if (x11) {
        SetStartupId(mainForm.winId(), token.value);
    }
    ShowWithActivationToken(token, platform, [&mainForm] { mainForm.ShowMainWindow(); });
    if (x11) {
        EndStartupNotification(token.value);
    }
}

// Connects the window to the program's life: its end leaves every event loop (a box's too, so a termination
// answered while a box is open ends the program), a second start shows it, termination signals and the end of
// the desktop session reach it.
void ConnectLifeCycle(TApplication& app, TMainForm& mainForm, SingleInstance& instance, TerminationWatcher* termination)
{
    QObject::connect(
        &mainForm, &TMainForm::ProgramEnded, &app, [](int status) { QCoreApplication::exit(status); },
        Qt::QueuedConnection);
    QObject::connect(&instance, &SingleInstance::ActivationRequested, &mainForm,
        [&mainForm](const ActivationToken& token) { ShowForLaterStart(mainForm, token); });
    if (termination) {
        QObject::connect(
            termination, &TerminationWatcher::TerminationRequested, &mainForm, &TMainForm::TerminateProgram);
    }
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &mainForm,
        [&mainForm](QSessionManager&) { mainForm.SessionEnding(); }, Qt::DirectConnection);
}

// --export: the work sessions to stdout with only a core application, so it needs no display.
int Export(int argc, char** argv, const TCommandLine& commandLine)
{
    const QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // the document's numbers are read with '.'
    TExportRequest request { commandLine.exportFormat, commandLine.exportFrom, commandLine.exportTo,
        commandLine.exportDocument };
    if (request.document.isEmpty()) {
        request.document
            = DataFolder(QCoreApplication::applicationDirPath(), UserConfigHome()) + QStringLiteral("Config.xml");
    }
    const SystemClock clock;
    return RunExport(request, clock, QTimeZone::systemTimeZone(), stdout, stderr);
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before any display is opened: --help, --version, --export and a wrong command line end here.
    const TCommandLine commandLine = ParseCommandLine(Arguments(argc, argv));
    if (const int status = AnswerCommandLine(commandLine, TMainForm::Version(), stdout, stderr); status >= 0) {
        return status;
    }
    if (commandLine.request == TCommandLine::Request::Export) {
        return Export(argc, argv, commandLine);
    }
    PaintWithoutSharedMemory();
    if (const QByteArray platform = ChooseDisplayPlatform(CurrentDisplayFacts()); !platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    // Read before the application connects to the display, which takes the X11 startup id away.
    const ActivationToken activation = ActivationTokenFromEnvironment();
    TApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // numbers with a fraction are written and read with '.'

    LocalSingleInstance instance(LocalSingleInstance::SessionRuntimeFolder(), LocalSingleInstance::SessionDisplay());
    if (!instance.TryBecomePrimary()) {
        return instance.WakePrimary(activation) ? 0 : 1;
    }

    const AppFolders folders = ResolveAppFolders(QCoreApplication::applicationDirPath(), UserConfigHome());
    const LcdFont font(folders.resource);
    QtPromptService prompts;
    TConfigStore store(folders.data);
    if (!LoadDocument(folders, store, prompts)) {
        return 1;
    }

    SystemClock clock;
    TShell shell(clock);
    const std::unique_ptr<DesktopLauncher> launcher = CreateDesktopLauncher();
    // The work timers read the activity through the recorder, which the main window also holds.
    const std::unique_ptr<ActivityMonitor> activityMonitor = CreateActivityMonitor();
    TActivityRecorder activity(*activityMonitor, clock);
    const auto timeSync = PlugTimeSync(shell, store, clock, *launcher);
    const auto sounds = PlugSounds(shell, store, clock, prompts, folders);
    const auto workTimer = PlugWorkTimer(shell, store, clock, prompts, activity);
    const auto stopwatch = PlugStopwatch(shell, clock); // its window first among those placed over the main one
    const auto alarms = PlugAlarms(shell, store, clock, prompts, *sounds->player, sounds->soundFolder);
    const auto worldTime = PlugWorldTime(shell, store, clock, prompts);
    const auto reports = PlugReports(shell, store, clock, prompts, *workTimer->page);

    // What the frame itself needs beyond the features: autostart, docking, placement and the tray check.
    const std::unique_ptr<AutoStarter> autoStarter = CreateAutoStarter();
    const std::unique_ptr<PointerButtons> pointer = CreatePointerButtons();
    const TFormPos formPos(FormPosPath(UserConfigHome()));
    TMainFormServices services = shell.Services(store, prompts, activity);
    services.autoStarter = autoStarter.get();
    services.launcher = launcher.get();
    services.pointer = pointer.get();
    services.formPos = &formPos;
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // Without XEmbed the only tray is a status notifier host, which Qt looks for once, at its first tray question:
    // the host is followed here, and its presence is the answer (asking Qt would open a bus connection each time).
    const std::unique_ptr<TrayHost> trayHost = wayland ? CreateTrayHost() : nullptr;
    if (trayHost) {
        services.trayHost = trayHost.get();
    } else {
        services.trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    }
    services.globalPositions = !wayland;
    TMainForm mainForm(services, shell.TakePages(), commandLine.minimized);
    prompts.SetParent(&mainForm);
    const TWindowParts windowParts = shell.Attach(mainForm);

    const std::unique_ptr<TerminationWatcher> termination = CreateTerminationWatcher();
    ConnectLifeCycle(app, mainForm, instance, termination.get());
    mainForm.ShowAtStart();
    const int result = app.exec();
    instance.Release();
    return result;
}
