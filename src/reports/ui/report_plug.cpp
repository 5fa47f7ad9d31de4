/*
 * Wires the work report into the application shell. A menu command and a toolbar button share one
 * open action, and the window part made with the main window creates the TReportWindow on first
 * use. TReportFeature links them: the part sets showWindow when it is made, sets window when the
 * form is made, and clears both when it is destroyed. So the open action does nothing before the
 * main window exists or after its part is gone.
 */
#include "reports/ui/report_plug.h"

#include "app/config_store.h"
#include "app/ui/main_form.h"
#include "app/ui/shell.h"
#include "reports/ui/report_window.h"
#include "worktimer/ui/work_timer_page.h"

namespace {

// The report's window, made when first opened and kept.
struct TReportWindowPart final : TWindowPart
{
    TReportWindowPart(TReportFeature& feature, TMainForm& mainWindow, TShell& shell, TConfigStore& store,
        const Clock& theClock, PromptService& thePrompts)
        : owner(feature)
        , window(mainWindow)
        , scheduler(shell.Scheduler())
        , document([&store] { return store.Config(); })
        , clock(theClock)
        , prompts(thePrompts)
    { }
    ~TReportWindowPart() override
    {
        // Clearing these stops the open action from calling into a destroyed part.
        owner.showWindow = nullptr;
        owner.window = nullptr;
    }

    void Show()
    {
        if (!form) {
            // The form is made on the first Show only; later Shows reuse it.
            form = std::make_unique<TReportWindow>(document, clock, scheduler, prompts, &window);
            owner.window = form.get();
        }
        form->ShowReport();
    }

    TReportFeature& owner;
    TMainForm& window;
    TScheduler& scheduler;
    std::function<TXMLConfigType()> document;
    const Clock& clock;
    PromptService& prompts;
    std::unique_ptr<TReportWindow> form;
};

} // namespace

TReportFeature::~TReportFeature() = default;

std::vector<TMenuItem> ReportMenuItems()
{
    return { { WorkReportCommand, TMenuPlace::Extras, 110, QStringLiteral("&Work Report"),
        QStringLiteral("WorkReportItem") } };
}

std::unique_ptr<TReportFeature> PlugReports(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts, TWorkTimerPage& page)
{
    auto feature = std::make_unique<TReportFeature>();
    TReportFeature& owner = *feature;
    shell.AddWindowPart([&owner, &shell, &store, &clock, &prompts](TMainForm& window) {
        auto part = std::make_unique<TReportWindowPart>(owner, window, shell, store, clock, prompts);
        // The lambda holds a reference to the part; the part's destructor clears showWindow before
        // that reference dangles.
        owner.showWindow = [&made = *part] { made.Show(); };
        return part;
    });
    const auto open = [&owner] {
        // The command or button can fire before the main window's part has been made.
        if (owner.showWindow) {
            owner.showWindow();
        }
    };
    shell.AddCommand(WorkReportCommand, ReportMenuItems(), open);
    page.AddToolbarAction(QStringLiteral("Work Report"), QStringLiteral("Hours worked per day and project"),
        QStringLiteral("WorkReportBtn"), open);
    return feature;
}
