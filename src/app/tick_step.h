#pragma once

#include <QString>

#include <compare>
#include <functional>
#include <memory>

// Where a step stands in the main tick: steps run once a second in increasing order, equals in the order they were
// added. Each feature declares the values of its own steps; the frame's two mark the ranges:
//   below 400            what the time that passed changes: counting, the clock's sounds (before the autosave, so a
//                        save holds this second's count)
//   400 CheckAutosave    the frame's autosave
//   401..1099            schedules, rules, checks and the refreshing of what pages show
//   1100 ExpireStatusText the frame's status text expiry, last, so a text set by a step this second is kept
class TTickOrder
{
public:
    constexpr explicit TTickOrder(int value)
        : m_value(value)
    { }
    constexpr int Value() const { return m_value; }
    friend constexpr auto operator<=>(TTickOrder, TTickOrder) = default;

    static const TTickOrder CheckAutosave;
    static const TTickOrder ExpireStatusText;

private:
    int m_value;
};

inline constexpr TTickOrder TTickOrder::CheckAutosave { 400 };
inline constexpr TTickOrder TTickOrder::ExpireStatusText { 1100 };

// One step of the main tick. Tick() reads what it needs afresh (the document included) and may throw; a failure
// ends this step only.
class TTickStep
{
public:
    virtual ~TTickStep() = default;

    // Names the step in the log.
    virtual QString Name() const = 0;
    virtual void Tick() = 0;
};

// A step that calls a function.
std::unique_ptr<TTickStep> MakeTickStep(QString name, std::function<void()> tick);
