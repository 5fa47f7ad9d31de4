/*
 * Runs the tick's steps in their order, each under GuardedCall, so one throwing step does not stop
 * the others. Each entry remembers whether its last run failed, so a run of failures is logged and
 * reported only once. It also remembers its last logged overrun, which spaces out warnings about
 * slow steps. UntilNextSecond gives the delay until the next wall-clock second.
 */
#include "app/main_tick.h"

#include "app/app_log.h"
#include "app/guarded_call.h"
#include "app/ordered_insert.h"
#include "moment/date_time.h"
#include "platform/clock.h"

namespace {

class TFunctionStep final : public TTickStep
{
public:
    TFunctionStep(QString name, std::function<void()> tick)
        : m_name(std::move(name))
        , m_tick(std::move(tick))
    { }

    QString Name() const override { return m_name; }
    void Tick() override { m_tick(); }

private:
    QString m_name;
    std::function<void()> m_tick;
};

} // namespace

std::unique_ptr<TTickStep> MakeTickStep(QString name, std::function<void()> tick)
{
    return std::make_unique<TFunctionStep>(std::move(name), std::move(tick));
}

void TMainTick::Add(TTickOrder order, std::unique_ptr<TTickStep> step)
{
    InsertByOrder(m_steps, Entry { order, std::move(step), false, std::nullopt });
}

void TMainTick::Tick()
{
    for (Entry& entry : m_steps) {
        RunStep(entry);
    }
}

std::int64_t TMainTick::UntilNextSecond() const
{
    // Whole milliseconds as the clock texts round them; + 1 keeps a wake-up that lands a fraction of a
    // millisecond early from finding the old second.
    const std::int64_t ms = TDateTime(m_clock.UtcNow()).WallMs() % MsPerSecond;
    // E.g. a wall time at 12.300 s gives 1000 − 300 + 1 = 701 ms; a negative remainder, for times
    // before the epoch, is first moved into 0..999.
    return MsPerSecond - (ms < 0 ? ms + MsPerSecond : ms) + 1;
}

void TMainTick::RunStep(Entry& entry)
{
    const std::uint32_t started = m_clock.TickCount();
    const std::optional<QString> failure = GuardedCall([&entry] { entry.step->Tick(); });
    CheckOverrun(entry, started);
    if (!failure) {
        entry.failing = false;
        return;
    }
    // Still failing since an earlier tick: this was already logged and reported, so a failure
    // repeated every tick stays quiet.
    if (entry.failing) {
        return;
    }
    entry.failing = true;
    qCWarning(lcTick).noquote() << entry.step->Name() << "failed:" << *failure;
    if (m_report) {
        m_report(*failure);
    }
}

void TMainTick::CheckOverrun(Entry& entry, std::uint32_t started)
{
    const std::uint32_t now = m_clock.TickCount();
    // Unsigned subtraction stays correct when the tick count wraps: a start of 4294967290 and a
    // now of 10 give 16 ms.
    const std::int64_t took = static_cast<std::uint32_t>(now - started);
    if (took <= OverrunMs) {
        return;
    }
    if (entry.overrunLogged && static_cast<std::uint32_t>(now - *entry.overrunLogged) < OverrunLogGapMs) {
        return;
    }
    entry.overrunLogged = now;
    qCWarning(lcTick).noquote() << entry.step->Name() << "took" << took << "ms";
}

QString TMainTick::StepName(int index) const
{
    return m_steps.at(static_cast<std::size_t>(index)).step->Name();
}
