#pragma once

#include "platform/activity_monitor.h"

// Watches the X display named by $DISPLAY through XInput 2 raw events on its own connection, so it sees
// input to every window, not only ours.
class X11ActivityMonitor final : public ActivityMonitor
{
public:
    X11ActivityMonitor();
    ~X11ActivityMonitor() override;
    X11ActivityMonitor(const X11ActivityMonitor&) = delete;
    X11ActivityMonitor& operator=(const X11ActivityMonitor&) = delete;

    void SetMainWindow(std::function<void(int kind)> report) override;
    void SetHook() override;
    void UnsetHook() override;
    bool IsSupported() const override;
    bool TellsKindsApart() const override { return true; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
