#include "app/scheduler.h"

#include "app/app_log.h"
#include "app/guarded_call.h"
#include "platform/clock.h"

#include <algorithm>

TScheduler::TScheduler(const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_lastTick(clock.TickCount())
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TScheduler::Pass);
}

int TScheduler::AddTask(QString name, std::int64_t interval, bool enabled, std::function<void()> callback,
    std::function<std::int64_t()> nextInterval)
{
    auto task = std::make_unique<TScheduledTask>();
    task->name = std::move(name);
    task->callback = std::move(callback);
    task->nextInterval = std::move(nextInterval);
    task->interval = std::max<std::int64_t>(0, interval);
    task->enabled = enabled;
    m_tasks.push_back(std::move(task));
    Arm();
    return Count() - 1;
}

const TScheduledTask* TScheduler::Task(int index) const
{
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_tasks[static_cast<std::size_t>(index)].get();
}

void TScheduler::SetTaskActive(int index, bool active)
{
    if (index < 0 || index >= Count()) {
        return;
    }
    auto& task = *m_tasks[static_cast<std::size_t>(index)];
    if (task.active != active) {
        task.active = active;
        // A task that becomes active again runs at the next pass, as a newly added one would.
        task.hasRun = task.hasRun && !active;
        Arm();
    }
}

void TScheduler::Wake(int index)
{
    if (index < 0 || index >= Count()) {
        return;
    }
    m_tasks[static_cast<std::size_t>(index)]->hasRun = false;
    Arm();
}

std::int64_t TScheduler::Now() const
{
    // Only the difference of two tick counts is taken modulo 2^32; from then on all is signed 64-bit.
    const std::uint32_t tick = m_clock.TickCount();
    m_now += static_cast<std::uint32_t>(tick - m_lastTick);
    m_lastTick = tick;
    return m_now;
}

bool TScheduler::IsDue(const TScheduledTask& task, std::int64_t now)
{
    if (!task.enabled || !task.active) {
        return false;
    }
    // A pass nested inside a callback may have run the task after this pass read the time: then now < lastRun.
    return !task.hasRun || now - task.lastRun >= task.interval;
}

void TScheduler::Pass()
{
    ++m_passes;
    const std::int64_t now = Now();
    const std::size_t count = m_tasks.size(); // tasks added during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        TScheduledTask& task = *m_tasks[i];
        if (!IsDue(task, now)) {
            continue;
        }
        task.lastRun = now;
        task.hasRun = true;
        Arm(); // keeps passes running inside any wait the callback enters
        const std::optional<QString> failure = GuardedCall([this, &task, now] {
            task.callback();
            if (task.nextInterval) {
                // The answer counts from now; the interval counts from this pass's reading.
                const std::int64_t next = std::max<std::int64_t>(0, task.nextInterval());
                task.interval = (Now() - now) + next;
            }
        });
        if (failure) {
            if (!task.failing) {
                task.failing = true;
                qCWarning(lcTick).noquote() << task.name << "failed:" << *failure;
            }
            break; // the tasks after the failing one run at the next pass
        }
        task.failing = false;
    }
    Arm();
}

std::int64_t TScheduler::WaitFor(const TScheduledTask& task, std::int64_t now)
{
    if (!task.enabled || !task.active) {
        return -1;
    }
    // Overdue: 0. Run by a nested pass after this reading: at most a whole interval.
    return task.hasRun ? std::clamp<std::int64_t>(task.lastRun + task.interval - now, 0, task.interval) : 0;
}

std::int64_t TScheduler::MillisecondsToNextTask() const
{
    const std::int64_t now = Now();
    std::int64_t next = -1;
    for (const auto& task : m_tasks) {
        const std::int64_t wait = WaitFor(*task, now);
        if (wait >= 0) {
            next = next < 0 ? wait : std::min(next, wait);
        }
    }
    return next;
}

std::int64_t TScheduler::MillisecondsToNextPass() const
{
    const std::int64_t next = MillisecondsToNextTask();
    if (next < 0) {
        return next;
    }
    // One step only: a task due within CoalesceMs of the first joins it, and waits no task longer than that.
    const std::int64_t now = Now();
    std::int64_t pass = next;
    for (const auto& task : m_tasks) {
        const std::int64_t wait = WaitFor(*task, now);
        if (wait > pass && wait <= next + CoalesceMs) {
            pass = wait;
        }
    }
    return pass;
}

void TScheduler::Arm()
{
    const std::int64_t wait = MillisecondsToNextPass();
    if (wait < 0) {
        m_timer.stop();
    } else {
        m_timer.start(static_cast<int>(std::min(wait, MaxWait)));
    }
}
