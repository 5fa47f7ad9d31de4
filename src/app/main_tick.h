#pragma once

#include "app/tick_step.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Clock;

// The main tick: every feature's step, once a second, in the order of TTickOrder. Each step runs under its own
// guard: one that throws ends only itself, and the steps after it still run. The first failure of a step is
// logged and reported; it is reported again only after the step has succeeded once. Steps may run nested inside
// a wait of another step (a message box); steps are added before the first tick, never during one. A step that
// takes longer than OverrunMs is logged with its name and length, at most once a minute per step.
class TMainTick
{
public:
    static constexpr std::int64_t OverrunMs = 200;
    static constexpr std::int64_t OverrunLogGapMs = 60000;

    explicit TMainTick(const Clock& clock)
        : m_clock(clock)
    { }

    // text: what the status bar shows about the failure.
    using TReport = std::function<void(const QString& text)>;

    void SetReport(TReport report) { m_report = std::move(report); }
    // Steps of the same order run in the order they were added.
    void Add(TTickOrder order, std::unique_ptr<TTickStep> step);
    void Tick();
    // Milliseconds from now until just after the next second of UTC begins (2 to 1001), never before it: the
    // tick runs then, so that it shares its pass with the clocks the pages redraw when a second begins.
    std::int64_t UntilNextSecond() const;

    int Count() const { return static_cast<int>(m_steps.size()); }
    QString StepName(int index) const;

private:
    struct Entry
    {
        TTickOrder order;
        std::unique_ptr<TTickStep> step;
        bool failing = false; // the current failure streak has been reported
        std::optional<std::uint32_t> overrunLogged; // tick count of the last overrun logged
    };

    void RunStep(Entry& entry);
    void CheckOverrun(Entry& entry, std::uint32_t started);

    const Clock& m_clock;
    TReport m_report;
    std::vector<Entry> m_steps;
};
