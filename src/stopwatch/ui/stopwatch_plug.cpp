/*
 * Plugs the stop watch into the shell. PlugStopwatch makes the feature and its TStopwatch, then
 * registers a window-part factory and the menu command. When the shell makes the part for a main
 * window, the part stores a show function in the feature. The command calls that function only
 * once it is set. The part makes the form on its first Show and keeps it. Its destructor clears
 * the feature's pointer and function, so the command does nothing once the part is gone.
 */
#include "stopwatch/ui/stopwatch_plug.h"

#include "app/ui/main_form.h"
#include "app/ui/shell.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_form.h"

#include <QLocale>

namespace {

// The stop watch's window, made when first opened and kept; the count runs without it.
struct TStopwatchWindowPart final : TWindowPart
{
    TStopwatchWindowPart(TStopwatchFeature& feature, TMainForm& mainWindow)
        : owner(feature)
        , window(mainWindow)
    { }
    ~TStopwatchWindowPart() override
    {
        // Runs before the members are destroyed, so both are cleared while the form still lives
        // and no later command can reach it.
        owner.showForm = nullptr;
        owner.form = nullptr;
    }

    void Show()
    {
        if (!form) {
            // The separator is taken from the system locale when the window is first made.
            form = std::make_unique<TStopwatchForm>(*owner.stopwatch, TStopwatch::TimeSeparator(QLocale::system()));
            owner.form = form.get();
        }
        form->ShowStopwatch(window);
    }

    TStopwatchFeature& owner;
    TMainForm& window;
    std::unique_ptr<TStopwatchForm> form;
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
    // The reference stays valid after the unique_ptr is returned, because moving the pointer does
    // not move the heap object.
    TStopwatchFeature& owner = *feature;
    shell.AddWindowPart([&owner](TMainForm& window) {
        auto part = std::make_unique<TStopwatchWindowPart>(owner, window);
        // Captures the part by reference; this is valid only while the part lives, which is why
        // its destructor resets showForm.
        owner.showForm = [&made = *part] { made.Show(); };
        return part;
    });
    shell.AddCommand(StopWatchCommand, StopwatchMenuItems(), [&owner] {
        if (owner.showForm) {
            owner.showForm();
        }
    });
    return feature;
}
