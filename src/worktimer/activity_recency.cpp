/*
 * Notes how recently mouse and keyboard input came: the recorder wraps another monitor, stamps
 * each report with the clock's tick in the matching record, then forwards it.
 */
#include "worktimer/activity_recency.h"

#include "platform/clock.h"

void TActivityRecency::Report(std::uint32_t tick)
{
    m_lastTick = tick;
    m_reported = true;
    m_stale = false;
}

void TActivityRecency::Observe(std::uint32_t now)
{
    // The unsigned difference stays right across the tick wrap; once stale, only a new Report
    // clears the mark.
    if (m_reported && now - m_lastTick > RecentLimit) {
        m_stale = true;
    }
}

bool TActivityRecency::IsRecent(std::uint32_t now) const
{
    return m_reported && !m_stale && now - m_lastTick <= RecentLimit;
}

TActivityRecorder::TActivityRecorder(ActivityMonitor& monitor, const Clock& clock)
    : m_monitor(monitor)
    , m_clock(clock)
{ }

void TActivityRecorder::SetMainWindow(std::function<void(int kind)> report)
{
    m_monitor.SetMainWindow([this, report = std::move(report)](int kind) {
        (kind == ActivityMonitor::Mouse ? m_mouse : m_keyboard).Report(m_clock.TickCount());
        if (report) {
            report(kind);
        }
    });
}
