/*
 * Watches for idleness through the compositor's ext-idle-notify protocol, on the Qt event loop.
 * Probe connects, asks for the globals and a sync, then answers once: true when an idle notifier
 * and a seat were bound by the time the sync returns, false on timeout or a broken connection,
 * which also closes it. Hook asks for a notification and starts a tick. Idle and resume events and
 * the tick feed IdleNotificationState, whose results decide when Report sends the kinds Mouse and
 * then Keyboard to the callback. Unhook keeps the connection; Close ends it.
 */
#include "platform/linux/wayland_idle_monitor.h"

#include "platform/linux/idle_notification_state.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include <wayland-client.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cstring>

// The listeners only note what the compositor said; it is acted on once the dispatch is over, as a report may
// destroy the monitor and its connection with it.
struct WaylandIdleMonitor::Impl : QObject
{
    QByteArray displayName;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_callback* sync = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* notifier = nullptr;
    ext_idle_notification_v1* notification = nullptr;
    std::unique_ptr<QSocketNotifier> readable; // reset before the connection closes
    QTimer tick;
    QTimer probeTimeout;
    QElapsedTimer clock;
    IdleNotificationState state { TimeoutMs };
    std::function<void(bool)> answered;
    std::function<void(int)> report;
    bool globalsKnown = false; // the compositor has listed its globals
    bool resumed = false; // a "resumed" came in the dispatch just done
    bool supported = false;
    bool hooked = false;

    // Binds the first notifier and the first seat listed, at version 1; later globals of the same
    // interface are ignored.
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/)
    {
        auto* self = static_cast<Impl*>(data);
        if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0 && !self->notifier) {
            self->notifier = static_cast<ext_idle_notifier_v1*>(
                wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat) {
            self->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
    }

    static void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) { }

    // The sync was sent after the registry request, so its done event comes after every global the
    // registry listed.
    static void SyncDone(void* data, wl_callback* /*callback*/, uint32_t /*serial*/)
    {
        static_cast<Impl*>(data)->globalsKnown = true;
    }

    static void Idled(void* data, ext_idle_notification_v1* /*notification*/)
    {
        static_cast<Impl*>(data)->state.Idled();
    }

    static void Resumed(void* data, ext_idle_notification_v1* /*notification*/)
    {
        auto* self = static_cast<Impl*>(data);
        // Or-ed, so a resume noted earlier in the same dispatch is not lost when a later call
        // returns false.
        self->resumed = self->state.Resumed() || self->resumed;
    }

    static constexpr wl_registry_listener RegistryListener { &Global, &GlobalRemove };
    static constexpr wl_callback_listener SyncListener { &SyncDone };
    static constexpr ext_idle_notification_v1_listener NotificationListener { &Idled, &Resumed };

    // The clock starts with the object, so every time handed to state counts from construction.
    Impl()
    {
        tick.setInterval(TickMs);
        connect(&tick, &QTimer::timeout, this, [this] {
            if (state.Tick(clock.elapsed())) {
                Report();
            }
        });
        probeTimeout.setSingleShot(true);
        probeTimeout.setInterval(ProbeTimeoutMs);
        connect(&probeTimeout, &QTimer::timeout, this, [this] { Answer(false); });
        clock.start();
    }

    ~Impl() override { Close(); }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void Probe()
    {
        // An empty name lets libwayland choose the display from the environment.
        display = wl_display_connect(displayName.isEmpty() ? nullptr : displayName.constData());
        if (!display) {
            // Answered from the event loop rather than at once, so the callback never runs inside
            // Probe.
            QTimer::singleShot(0, this, [this] { Answer(false); });
            return;
        }
        registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &RegistryListener, this);
        sync = wl_display_sync(display);
        wl_callback_add_listener(sync, &SyncListener, this);
        readable = std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
        connect(readable.get(), &QSocketNotifier::activated, this, [this] { OnReadable(); });
        // Answers false if the sync's done has not come within ProbeTimeoutMs.
        probeTimeout.start();
        if (wl_display_flush(display) < 0) {
            QTimer::singleShot(0, this, [this] { Answer(false); });
        }
    }

    // Reads and dispatches what the compositor sent; the socket is readable, so the read does not wait.
    void OnReadable()
    {
        // prepare_read fails while events are already queued, and those must be dispatched before
        // a read may be prepared.
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) {
                Lost();
                return;
            }
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            Lost();
            return;
        }
        // The first dispatch that brings the sync's done answers the probe; later dispatches only
        // carry idle events.
        if (sync && globalsKnown) {
            wl_callback_destroy(sync);
            sync = nullptr;
            Answer(notifier && seat);
            return; // the answer may have destroyed us
        }
        if (resumed) {
            resumed = false;
            Report();
        }
    }

    // The compositor went away or broke the connection: nothing is reported any more.
    void Lost()
    {
        Close();
        Answer(false);
    }

    // Answers at most once: answered is moved out and cleared before the call, so a later timeout,
    // loss or done does nothing. A false answer closes the connection before the callback runs.
    void Answer(bool offered)
    {
        probeTimeout.stop();
        if (!answered) {
            return;
        }
        supported = offered;
        if (!offered) {
            Close();
        }
        const std::function<void(bool)> then = std::move(answered);
        answered = nullptr;
        then(offered);
    }

    void Hook()
    {
        // Needs a true answer and a live connection; a Hook while already hooked does nothing.
        if (hooked || !supported || !display) {
            return;
        }
        hooked = true;
        notification = ext_idle_notifier_v1_get_idle_notification(notifier, TimeoutMs, seat);
        ext_idle_notification_v1_add_listener(notification, &NotificationListener, this);
        wl_display_flush(display);
        state.Start(clock.elapsed());
        tick.start();
    }

    // The connection stays, so a later Hook can ask for a new notification; the flush sends the
    // destroy at once.
    void Unhook()
    {
        hooked = false;
        resumed = false;
        tick.stop();
        if (notification) {
            ext_idle_notification_v1_destroy(notification);
            notification = nullptr;
            wl_display_flush(display);
        }
    }

    // Sends Mouse, then Keyboard, and checks before each one that the object still lives, is
    // hooked and has a callback.
    void Report()
    {
        // A report may unhook the monitor or destroy it.
        const QPointer<Impl> alive(this);
        for (const int kind : { int(Mouse), int(Keyboard) }) {
            if (!alive || !hooked || !report) {
                return;
            }
            report(kind);
        }
    }

    void Close()
    {
        Unhook();
        readable.reset();
        // Without a display no proxy was created, so only the unhook and the notifier reset apply.
        if (!display) {
            return;
        }
        // Every proxy is destroyed before the display disconnects, and the registry last of them.
        if (sync) {
            wl_callback_destroy(sync);
            sync = nullptr;
        }
        if (notifier) {
            ext_idle_notifier_v1_destroy(notifier);
            notifier = nullptr;
        }
        if (seat) {
            wl_seat_destroy(seat);
            seat = nullptr;
        }
        wl_registry_destroy(registry);
        registry = nullptr;
        wl_display_disconnect(display);
        display = nullptr;
    }
};

WaylandIdleMonitor::WaylandIdleMonitor(QByteArray displayName)
    : d(std::make_unique<Impl>())
{
    d->displayName = std::move(displayName);
}

WaylandIdleMonitor::~WaylandIdleMonitor() = default;

void WaylandIdleMonitor::Probe(std::function<void(bool offered)> answered)
{
    // Ignored while connected or while waiting for an answer. After a false answer the display is
    // closed and answered cleared, so a new probe may start; after a true one it may not.
    if (d->display || d->answered) {
        return;
    }
    d->answered = std::move(answered);
    d->Probe();
}

// Only stored; Report checks it before each call, so it may be set before or after Hook.
void WaylandIdleMonitor::SetMainWindow(std::function<void(int kind)> report)
{
    d->report = std::move(report);
}

void WaylandIdleMonitor::SetHook()
{
    d->Hook();
}

void WaylandIdleMonitor::UnsetHook()
{
    d->Unhook();
}

bool WaylandIdleMonitor::IsSupported() const
{
    return d->supported;
}
