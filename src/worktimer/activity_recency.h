#pragma once

#include "platform/activity_monitor.h"

#include <cstdint>

class Clock;

// Whether one kind of input (mouse or keyboard) was used lately. Tick counts wrap after 49.7 days, so a report
// that old would look new again: a kind is recent only when it was reported and no main tick has seen it older
// than the limit since.
class TActivityRecency
{
public:
    static constexpr std::uint32_t RecentLimit = 15000; // milliseconds; exactly this old is still recent

    void Report(std::uint32_t tick);
    // Called by every main tick before the rules ask.
    void Observe(std::uint32_t now);
    bool IsRecent(std::uint32_t now) const;

private:
    std::uint32_t m_lastTick = 0;
    bool m_reported = false;
    bool m_stale = false;
};

// An activity monitor that passes every report on and notes its tick in two recency records.
class TActivityRecorder final : public ActivityMonitor
{
public:
    TActivityRecorder(ActivityMonitor& monitor, const Clock& clock);

    void SetMainWindow(std::function<void(int kind)> report) override;
    void SetHook() override { m_monitor.SetHook(); }
    void UnsetHook() override { m_monitor.UnsetHook(); }
    bool IsSupported() const override { return m_monitor.IsSupported(); }
    bool TellsKindsApart() const override { return m_monitor.TellsKindsApart(); }

    TActivityRecency& MouseRecency() { return m_mouse; }
    TActivityRecency& KeyboardRecency() { return m_keyboard; }

private:
    ActivityMonitor& m_monitor;
    const Clock& m_clock;
    TActivityRecency m_mouse;
    TActivityRecency m_keyboard;
};
