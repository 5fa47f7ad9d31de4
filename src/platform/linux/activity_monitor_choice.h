#pragma once

#include "platform/activity_monitor.h"

#include <QDBusConnection>

#include <memory>

class WaylandIdleMonitor;

// What choosing an activity backend needs from the session, each asked only when the choice is made.
struct ActivitySession
{
    std::function<QDBusConnection()> bus; // the session bus; an unconnected one where there is none
    // The compositor's idle notification; nullptr outside a Wayland session.
    std::function<std::unique_ptr<WaylandIdleMonitor>()> wayland;
    std::function<std::unique_ptr<ActivityMonitor>()> x11; // the last resort; nullptr where there is no X display
    bool waylandSession = false; // the guess at TellsKindsApart() while the answers are awaited
    int pollMs = 1000; // how often an idle-time service is asked while hooked
};

// Chooses the backend at the first SetHook() or IsSupported(), by what answers, in this order: GNOME's idle monitor,
// the compositor's idle notification (ext-idle-notify-v1), the freedesktop screen saver's idle time, XInput 2 on X11.
// The bus and the compositor are asked without waiting; until they answered, a hook is remembered and applied to the
// chosen backend, and IsSupported() says true.
class ActivityMonitorChoice final : public ActivityMonitor
{
public:
    static constexpr int AnswerTimeoutMs = 500;

    explicit ActivityMonitorChoice(ActivitySession session);
    ~ActivityMonitorChoice() override;
    ActivityMonitorChoice(const ActivityMonitorChoice&) = delete;
    ActivityMonitorChoice& operator=(const ActivityMonitorChoice&) = delete;

    void SetMainWindow(std::function<void(int kind)> report) override;
    void SetHook() override;
    void UnsetHook() override;
    bool IsSupported() const override;
    bool TellsKindsApart() const override;

    // Whether the choice is made; then Chosen() is the backend, or nullptr when nothing answered.
    bool Decided() const;
    ActivityMonitor* Chosen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
