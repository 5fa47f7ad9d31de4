#pragma once

#include <QString>

#include <functional>
#include <memory>

// Where a step stands in the main tick. Steps run in this order once a second, whatever order they were added in.
enum class TTickOrder
{
    CountWorkTime = 1,
    PlayClockTick,
    PlayHourlySound,
    CheckAutosave,
    CheckSyncSchedule,
    CheckAutoTimers,
    RefreshWorkIcons,
    CheckAlarms,
    RefreshWorldClocks, // the list and the selected clock
    ExpireStatusText = 11,
};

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
