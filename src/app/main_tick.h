#pragma once

#include "app/tick_step.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The main tick: every feature's step, once a second, in the order of TTickOrder. Each step runs under its own
// guard: one that throws ends only itself, and the steps after it still run. The first failure of a step is
// logged and reported; it is reported again only after the step has succeeded once. Steps may run nested inside
// a wait of another step (a message box); steps are added before the first tick, never during one.
class TMainTick
{
public:
    // text: what the status bar shows about the failure.
    using TReport = std::function<void(const QString& text)>;

    void SetReport(TReport report) { m_report = std::move(report); }
    // Steps of the same order run in the order they were added.
    void Add(TTickOrder order, std::unique_ptr<TTickStep> step);
    void Tick();

    int Count() const { return static_cast<int>(m_steps.size()); }
    QString StepName(int index) const;

private:
    struct Entry
    {
        TTickOrder order;
        std::unique_ptr<TTickStep> step;
        bool failing = false; // the current failure streak has been reported
    };

    TReport m_report;
    std::vector<Entry> m_steps;
};
