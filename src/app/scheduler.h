#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Clock;

// One periodic task: its callback runs at most once per pass, when its interval has passed since it last ran.
// Times are milliseconds on the scheduler's own 64-bit count, which never wraps.
struct TScheduledTask
{
    QString name; // names the task in the log
    std::function<void()> callback;
    std::int64_t interval = 0; // milliseconds, at least 0
    // When set, asked after every run how many milliseconds from then on the task next needs to run; the
    // interval then follows its answers (a clock that shows seconds asks to run just after the next one begins).
    std::function<std::int64_t()> nextInterval;
    std::int64_t lastRun = 0; // the scheduler's time of the pass in which it last ran
    bool hasRun = false; // a task that never ran is due at once
    bool enabled = true;
    // A task whose work cannot be seen may be idle: it neither runs nor wakes the program until it is active again.
    bool active = true;
    bool failing = false; // its current streak of failures has been logged
};

// Drives all periodic work on the user-interface thread. Instead of polling, it arms one single-shot timer for
// the moment the next task falls due; a pass runs every due task in registration order. Tasks that fall due
// within CoalesceMs of each other share one pass at the latest of their moments, so that clocks which all
// change when a second begins wake the program once, not once each; no task runs before its moment. The timer stays
// armed while a callback runs, so passes also run nested inside message boxes and other waits that process events. An
// overdue task runs at the next pass, however late it is: the timer is re-armed after every pass and every change, for
// a wait between 0 and MaxWait. A task that throws ends the pass; its first failure in a row is logged with its name
// (category zentrova.tick).
class TScheduler : public QObject
{
    Q_OBJECT

public:
    // The longest single wait handed to the timer; a longer interval is waited for in several steps.
    static constexpr std::int64_t MaxWait = 24 * 60 * 60 * 1000;
    // How much later than its moment a task may run to share the pass of a task due just after it.
    static constexpr std::int64_t CoalesceMs = 5;

    explicit TScheduler(const Clock& clock, QObject* parent = nullptr);

    // Appends a task; it runs in the first pass after it was added. A negative interval counts as 0.
    // Returns its index.
    int AddTask(QString name, std::int64_t interval, bool enabled, std::function<void()> callback,
        std::function<std::int64_t()> nextInterval = {});
    // The task at a position, or nullptr outside the list.
    const TScheduledTask* Task(int index) const;
    int Count() const { return static_cast<int>(m_tasks.size()); }

    // Makes an idle task active again (it runs at the next pass) or idle.
    void SetTaskActive(int index, bool active);
    // Makes an active task due at the next pass, as when something it shows changed before its time.
    void Wake(int index);

    // One pass; the timer calls it, tests call it directly. A callback that throws ends the pass; the tasks after it
    // run at the next one.
    void Pass();

    // Milliseconds until the next task is due (0 when one is overdue), or -1 when no task is waiting.
    std::int64_t MillisecondsToNextTask() const;
    // Milliseconds until the next pass: the next task's moment, or a later one within CoalesceMs at which
    // another task falls due; -1 when no task is waiting.
    std::int64_t MillisecondsToNextPass() const;
    // Passes run so far, nested ones included.
    std::int64_t PassCount() const { return m_passes; }
    bool IsArmed() const { return m_timer.isActive(); }
    // The wait the timer was last armed with, in milliseconds.
    int ArmedWait() const { return m_timer.interval(); }

private:
    void Arm();
    // The scheduler's time: the clock's tick count extended to 64 bits. Exact while readings are less than
    // 49.7 days apart, which MaxWait ensures.
    std::int64_t Now() const;
    static bool IsDue(const TScheduledTask& task, std::int64_t now);
    // Milliseconds from now until the task is due, or -1 while it is disabled or idle.
    static std::int64_t WaitFor(const TScheduledTask& task, std::int64_t now);

    const Clock& m_clock;
    QTimer m_timer;
    std::vector<std::unique_ptr<TScheduledTask>> m_tasks;
    mutable std::uint32_t m_lastTick = 0;
    mutable std::int64_t m_now = 0;
    std::int64_t m_passes = 0;
};
