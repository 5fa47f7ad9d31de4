/*
 * Chooses an activity backend by asking candidates in turn without blocking: GNOME's idle time on
 * the bus, then a Wayland probe, then each screen-saver path, then X11. Each step runs from the
 * previous step's asynchronous answer, so the chain moves forward through the event loop. Start
 * runs once, from the first SetHook or IsSupported. The hooked flag and the report callback live
 * in Impl, so a backend chosen later is hooked at once and reports only while hooked.
 */
#include "platform/linux/activity_monitor_choice.h"

#include "platform/linux/mutter_idle_monitor.h"
#include "platform/linux/screenless_platform.h"
#include "platform/linux/screensaver_idle_monitor.h"
#include "platform/linux/wayland_idle_monitor.h"
#include "platform/linux/x11_activity_monitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

// As a QObject it parents the pending-call watchers and is the context of their connections, so
// they go with it.
struct ActivityMonitorChoice::Impl : QObject
{
    ActivitySession session;
    QDBusConnection bus { QString() };
    bool started = false;
    // Set by Choose even when nothing answered; until then IsSupported says true.
    bool decided = false;
    bool hooked = false;
    std::unique_ptr<ActivityMonitor> chosen;
    std::unique_ptr<WaylandIdleMonitor> probing; // while the compositor is asked
    std::unique_ptr<WaylandIdleMonitor> passedOver; // a compositor without the idle notifier
    std::function<void(int)> report;

    explicit Impl(ActivitySession facts)
        : session(std::move(facts))
    { }

    void Start()
    {
        if (started) {
            return;
        }
        started = true;
        if (session.bus) {
            bus = session.bus();
        }
        // Without a bus, the GNOME and screen-saver questions are skipped: TryWayland, then
        // AskScreenSaver goes straight to X11.
        if (!bus.isConnected()) {
            TryWayland();
            return;
        }
        Ask(MutterIdleMonitor::IdleTimeQuestion(), [this](const QDBusMessage& reply) {
            if (MutterIdleMonitor::IdleTimeIn(reply)) {
                Choose(std::make_unique<MutterIdleMonitor>(bus, session.pollMs));
            } else {
                TryWayland();
            }
        });
    }

    void TryWayland()
    {
        // A missing factory, or one giving nullptr, skips to the screen-saver paths from the
        // first.
        std::unique_ptr<WaylandIdleMonitor> made = session.wayland ? session.wayland() : nullptr;
        if (!made) {
            AskScreenSaver(0);
            return;
        }
        // Held in a member so the probe's callback can move it into Choose or passedOver.
        probing = std::move(made);
        probing->Probe([this](bool offered) {
            if (offered) {
                Choose(std::move(probing));
                return;
            }
            // Called from the monitor's own code, so it is not destroyed here; it has closed its connection.
            passedOver = std::move(probing);
            AskScreenSaver(0);
        });
    }

    void AskScreenSaver(qsizetype index)
    {
        // Walks ScreenSaverIdleMonitor::Paths one answer at a time: index 0, then 1 after a failed
        // reply, and X11 once the list is used up.
        if (!bus.isConnected() || index >= ScreenSaverIdleMonitor::Paths.size()) {
            TryX11();
            return;
        }
        const QString path = ScreenSaverIdleMonitor::Paths.at(index);
        // index and path are captured by value because the next step runs later, from the event
        // loop.
        Ask(ScreenSaverIdleMonitor::IdleTimeQuestion(path), [this, index, path](const QDBusMessage& reply) {
            if (ScreenSaverIdleMonitor::IdleTimeIn(reply)) {
                Choose(std::make_unique<ScreenSaverIdleMonitor>(bus, path, session.pollMs));
            } else {
                AskScreenSaver(index + 1);
            }
        });
    }

    void Ask(const QDBusMessage& question, std::function<void(const QDBusMessage&)> then)
    {
        // With AnswerTimeoutMs, a service that stays silent yields an error reply after 500 ms, so
        // the chain moves on instead of stalling.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(question, AnswerTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [then = std::move(then)](QDBusPendingCallWatcher* finished) {
                // deleteLater rather than delete, because the watcher is still emitting finished.
                finished->deleteLater();
                then(finished->reply());
            });
    }

    void TryX11()
    {
        std::unique_ptr<ActivityMonitor> x11 = session.x11 ? session.x11() : nullptr;
        // Only an X11 backend that says it is supported is taken; otherwise Choose(nullptr)
        // decides on no backend.
        Choose(x11 && x11->IsSupported() ? std::move(x11) : nullptr);
    }

    void Choose(std::unique_ptr<ActivityMonitor> monitor)
    {
        // Set before the null check, so that after Choose(nullptr) IsSupported turns false.
        decided = true;
        chosen = std::move(monitor);
        if (!chosen) {
            return;
        }
        // The wrapper passes kinds on only while hooked and a report is set.
        chosen->SetMainWindow([this](int kind) {
            if (hooked && report) {
                report(kind);
            }
        });
        // A SetHook that came while the answers were awaited is applied here.
        if (hooked) {
            chosen->SetHook();
        }
    }
};

ActivityMonitorChoice::ActivityMonitorChoice(ActivitySession session)
    : d(std::make_unique<Impl>(std::move(session)))
{ }

ActivityMonitorChoice::~ActivityMonitorChoice() = default;

void ActivityMonitorChoice::SetMainWindow(std::function<void(int kind)> report)
{
    d->report = std::move(report);
}

void ActivityMonitorChoice::SetHook()
{
    if (d->hooked) {
        return;
    }
    d->hooked = true;
    if (d->chosen) {
        d->chosen->SetHook();
    }
    d->Start(); // a backend chosen from here on is hooked when chosen
}

void ActivityMonitorChoice::UnsetHook()
{
    if (!d->hooked) {
        return;
    }
    d->hooked = false;
    if (d->chosen) {
        d->chosen->UnsetHook();
    }
}

bool ActivityMonitorChoice::IsSupported() const
{
    d->Start();
    // True while undecided, for example just after the first call started the questions; false
    // only once Choose got nullptr.
    return !d->decided || d->chosen != nullptr;
}

bool ActivityMonitorChoice::TellsKindsApart() const
{
    if (!d->decided) {
        // Guessed from the session: in a Wayland session kinds are assumed not to be told apart.
        return !d->session.waylandSession;
    }
    // With no backend chosen, this says true.
    return !d->chosen || d->chosen->TellsKindsApart();
}

bool ActivityMonitorChoice::Decided() const
{
    return d->decided;
}

ActivityMonitor* ActivityMonitorChoice::Chosen() const
{
    return d->chosen.get();
}

std::unique_ptr<ActivityMonitor> CreateActivityMonitor()
{
    ActivitySession session;
    // Under a platform that draws nowhere, the desktop's services are not the user's.
    if (!RunsWithoutScreen()) {
        // The factories are lambdas so that the bus is reached and X11 is opened only when Start
        // needs them.
        session.bus = [] { return QDBusConnection::sessionBus(); };
        session.x11 = [] { return std::make_unique<X11ActivityMonitor>(); };
    }
    // Set even without a screen, so the guess in TellsKindsApart follows the environment while no
    // Wayland factory exists.
    session.waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (session.waylandSession && !RunsWithoutScreen()) {
        session.wayland = [] { return std::make_unique<WaylandIdleMonitor>(); };
    }
    return std::make_unique<ActivityMonitorChoice>(std::move(session));
}
