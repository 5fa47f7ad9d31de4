#include "stopwatch/ui/stopwatch_plug.h"

#include "app/ui/main_form.h"
#include "app/ui/shell.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_form.h"

#include <QLocale>

namespace {

struct TStopwatchWindowPart final : TWindowPart
{
    explicit TStopwatchWindowPart(TStopwatch& stopwatch)
        : form(stopwatch, TStopwatch::TimeSeparator(QLocale::system()))
    { }

    TStopwatchForm form;
};

} // namespace

TStopwatchFeature::~TStopwatchFeature() = default;

std::vector<TMenuItem> StopwatchMenuItems()
{
    return { { StopWatchCommand, TMenuPlace::Extras, 100, QStringLiteral("&Stop Watch"),
        QStringLiteral("StopWatchItem") } };
}

std::unique_ptr<TStopwatchFeature> PlugStopwatch(TShell& shell, const Clock& clock)
{
    auto feature = std::make_unique<TStopwatchFeature>();
    feature->stopwatch = std::make_unique<TStopwatch>(clock, QLocale::system());
    TStopwatchFeature& owner = *feature;
    shell.AddWindowPart([&owner](TMainForm&) {
        auto part = std::make_unique<TStopwatchWindowPart>(*owner.stopwatch);
        owner.form = &part->form;
        return part;
    });
    shell.AddCommand(StopWatchCommand, StopwatchMenuItems(), [&owner, &shell] {
        if (owner.form) {
            owner.form->ShowStopwatch(shell.Window());
        }
    });
    return feature;
}
