/*
 * Polls a D-Bus idle-time query through a single-shot timer. SetHook asks at once, and each answer
 * does one of three things: it reports input, hands control to a subclass's wait, or rearms the
 * timer, so at most one question is in flight. Every hook change bumps a generation number that
 * tags each question, so answers to questions asked before an UnsetHook or SetHook are dropped.
 */
#include "platform/linux/idle_time_monitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QPointer>

#include <algorithm>

IdleTimeMonitor::IdleTimeMonitor(QDBusConnection bus, int pollMs)
    : m_bus(std::move(bus))
{
    // Single-shot, so the next question is timed from the previous answer rather than from the
    // previous question.
    m_poll.setSingleShot(true);
    m_poll.setInterval(pollMs);
    connect(&m_poll, &QTimer::timeout, this, &IdleTimeMonitor::Ask);
}

IdleTimeMonitor::~IdleTimeMonitor() = default;

void IdleTimeMonitor::SetMainWindow(std::function<void(int kind)> report)
{
    m_report = std::move(report);
}

void IdleTimeMonitor::SetHook()
{
    if (m_hooked) {
        return;
    }
    m_hooked = true;
    ++m_generation;
    // Invalidated so the first question after hooking counts only input within RecentMs:
    // sinceAskedBefore is 0 and the threshold becomes max(0, 1000).
    m_lastAsked.invalidate();
    Ask();
}

void IdleTimeMonitor::UnsetHook()
{
    if (!m_hooked) {
        return;
    }
    m_hooked = false;
    ++m_generation;
    m_poll.stop();
    m_asking = false;
    Unhooked();
}

void IdleTimeMonitor::Ask()
{
    if (!m_hooked || m_asking) {
        return;
    }
    m_poll.stop();
    m_asking = true;
    // Input newer than the previous question is new to us.
    const std::int64_t sinceAskedBefore = m_lastAsked.isValid() ? m_lastAsked.elapsed() : 0;
    m_lastAsked.start();
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(IdleTimeCall(), CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, generation = m_generation, sinceAskedBefore](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            OnAnswer(generation, finished->reply(), sinceAskedBefore);
        });
}

void IdleTimeMonitor::OnAnswer(std::uint64_t generation, const QDBusMessage& reply, std::int64_t sinceAskedBefore)
{
    if (generation != m_generation) {
        return;
    }
    m_asking = false;
    const std::optional<std::int64_t> idle = IdleMs(reply);
    // A service that stopped answering is asked again at the next interval: it may come back.
    if (idle && *idle < std::max(sinceAskedBefore, RecentMs)) {
        ReportInput();
        return;
    }
    if (idle && WaitForInput()) {
        return;
    }
    PollLater();
}

void IdleTimeMonitor::PollLater()
{
    if (m_hooked && !m_asking) {
        m_poll.start();
    }
}

void IdleTimeMonitor::ReportInput()
{
    if (!m_hooked) {
        return;
    }
    PollLater();
    // A report may unhook the monitor or destroy it.
    const QPointer<IdleTimeMonitor> alive(this);
    for (const int kind : { int(Mouse), int(Keyboard) }) {
        if (!alive || !m_hooked || !m_report) {
            return;
        }
        m_report(kind);
    }
}
