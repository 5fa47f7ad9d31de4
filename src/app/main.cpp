#include "app/config_store.h"
#include "app/scheduler.h"
#include "app/ui/application.h"
#include "app/ui/main_form.h"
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
#include "timesync/id_sntp.h"
#include "timesync/time_sync.h"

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
    auto sntp = std::make_unique<TIdSNTP>(CreateUdpSocket(), CreateZoneBias(), CreateClockSetter(), clock);
    TIdSNTP& query = *sntp;
    TTimeSync timeSync(
        clock, std::move(sntp), [&store] { return store.Config().TimeSync(); },
        [&query](const SntpServer& server) { query.SetServer(server); });
    const std::unique_ptr<DesktopLauncher> launcher = CreateDesktopLauncher();
    const std::unique_ptr<ActivityMonitor> activity = CreateActivityMonitor();
    TMainForm mainForm({ clock, scheduler, store, prompts, *activity, &timeSync, launcher.get() },
        StartedWithMinimize(app.arguments()));
    prompts.SetParent(&mainForm);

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
