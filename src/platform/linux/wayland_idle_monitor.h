#pragma once

#include "platform/activity_monitor.h"

#include <QByteArray>

#include <memory>

// The compositor's idle notification (ext-idle-notify-v1, offered by wlroots compositors and KDE) on a Wayland
// connection of its own, read through a socket notifier on the user-interface thread. Input is reported as both
// kinds: at once when an idle user comes back, and once a second while input keeps coming.
class WaylandIdleMonitor final : public ActivityMonitor
{
public:
    static constexpr int TimeoutMs = 500; // the idle time after which the compositor says "idled"
    static constexpr int TickMs = 1000;
    static constexpr int ProbeTimeoutMs = 500;

    // displayName: the compositor's socket; empty for $WAYLAND_DISPLAY. Nothing connects before Probe().
    explicit WaylandIdleMonitor(QByteArray displayName = {});
    ~WaylandIdleMonitor() override;
    WaylandIdleMonitor(const WaylandIdleMonitor&) = delete;
    WaylandIdleMonitor& operator=(const WaylandIdleMonitor&) = delete;

    // Connects and asks the compositor for its globals without waiting; `answered` is called once, on the
    // user-interface thread, with whether it offers the idle notifier and a seat. Without them the connection is
    // closed again.
    void Probe(std::function<void(bool offered)> answered);

    void SetMainWindow(std::function<void(int kind)> report) override;
    void SetHook() override;
    void UnsetHook() override;
    // True once the probe found the idle notifier.
    bool IsSupported() const override;
    bool TellsKindsApart() const override { return false; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
