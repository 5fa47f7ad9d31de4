#include "app/main_tick.h"

#include "app/app_log.h"
#include "app/guarded_call.h"
#include "app/ordered_insert.h"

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
    InsertByOrder(m_steps, Entry { order, std::move(step) });
}

void TMainTick::Tick()
{
    for (Entry& entry : m_steps) {
        const std::optional<QString> failure = GuardedCall([&entry] { entry.step->Tick(); });
        if (!failure) {
            entry.failing = false;
            continue;
        }
        if (entry.failing) {
            continue;
        }
        entry.failing = true;
        qCWarning(lcTick).noquote() << entry.step->Name() << "failed:" << *failure;
        if (m_report) {
            m_report(*failure);
        }
    }
}

QString TMainTick::StepName(int index) const
{
    return m_steps.at(static_cast<std::size_t>(index)).step->Name();
}
