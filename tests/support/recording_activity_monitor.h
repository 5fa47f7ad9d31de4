#pragma once

#include "platform/activity_monitor.h"
#include "platform/clock.h"

#include <cstdint>

// Stands between the program and an activity monitor, as the work timers' recorder does, and notes the tick of the
// last report of each kind: what reaches it is what reaches the program.
class RecordingActivityMonitor final : public ActivityMonitor
{
public:
    RecordingActivityMonitor(ActivityMonitor& monitor, const Clock& clock)
        : m_monitor(monitor)
        , m_clock(clock)
    { }

    void SetMainWindow(std::function<void(int kind)> report) override
    {
        m_monitor.SetMainWindow([this, report = std::move(report)](int kind) {
            (kind == Mouse ? lastMouseTick : lastKeybTick) = m_clock.TickCount();
            if (report) {
                report(kind);
            }
        });
    }
    void SetHook() override { m_monitor.SetHook(); }
    void UnsetHook() override { m_monitor.UnsetHook(); }
    bool IsSupported() const override { return m_monitor.IsSupported(); }
    bool TellsKindsApart() const override { return m_monitor.TellsKindsApart(); }

    std::uint32_t lastMouseTick = 0;
    std::uint32_t lastKeybTick = 0;

private:
    ActivityMonitor& m_monitor;
    const Clock& m_clock;
};
