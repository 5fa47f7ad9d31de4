#pragma once

#include "platform/activity_monitor.h"

// An activity monitor driven by the test: it records what the program asked of it, and Emit() reports
// input the way the real one would, only while hooked.
class FakeActivityMonitor final : public ActivityMonitor
{
public:
    void SetMainWindow(std::function<void(int kind)> reportTo) override
    {
        report = std::move(reportTo);
        ++setMainWindowCalls;
    }
    void SetHook() override
    {
        ++setHookCalls;
        hooked = supported;
    }
    void UnsetHook() override
    {
        ++unsetHookCalls;
        hooked = false;
    }
    bool IsSupported() const override { return supported; }
    bool TellsKindsApart() const override { return tellsKindsApart; }

    // Reports one kind of input; returns whether it reached the program.
    bool Emit(int kind)
    {
        if (!hooked || !report) {
            return false;
        }
        report(kind);
        return true;
    }
    bool EmitMouse() { return Emit(Mouse); }
    bool EmitKeyboard() { return Emit(Keyboard); }

    std::function<void(int kind)> report;
    bool supported = true;
    bool tellsKindsApart = true;
    bool hooked = false;
    int setMainWindowCalls = 0;
    int setHookCalls = 0;
    int unsetHookCalls = 0;
};
