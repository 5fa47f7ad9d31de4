#pragma once

#include "app/command.h"
#include "app/exit_actions.h"
#include "app/first_show.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/settings_actions.h"
#include "app/ui/feature_page.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ActivityMonitor;
class Clock;
class PromptService;
class TConfigStore;
class TMainForm;
struct TMainFormServices;

// What a feature makes once the main window exists (windows placed over it, what reports through it). Parts die
// before the window does: they are held by what Attach returns.
class TWindowPart
{
public:
    virtual ~TWindowPart() = default;
};

// The window parts of every feature, in the order they were made; destroyed in reverse.
class TWindowParts
{
public:
    explicit TWindowParts(std::vector<std::unique_ptr<TWindowPart>> parts)
        : m_parts(std::move(parts))
    { }
    TWindowParts(TWindowParts&&) = default;
    TWindowParts& operator=(TWindowParts&&) = delete;
    ~TWindowParts()
    {
        while (!m_parts.empty()) {
            m_parts.pop_back();
        }
    }

private:
    std::vector<std::unique_ptr<TWindowPart>> m_parts;
};

// What the features plug into; it names none of them. A plug function adds its feature's page, its steps of the
// main tick, its first-show, exit, session-end and settings actions and its commands here, before the main window
// exists. The window is then built from the shell (Services() and TakePages()), and Attach() hands it the rest:
// the exit and session-end actions, the commands' handlers, and the parts that need the window to exist.
class TShell
{
public:
    explicit TShell(const Clock& clock);

    TScheduler& Scheduler() { return m_scheduler; }
    TMainTick& Tick() { return m_tick; }
    TFirstShowActions& FirstShow() { return m_firstShow; }
    TExitActions& ExitActions() { return m_exitActions; }
    TSessionEndActions& SessionEndActions() { return m_sessionEndActions; }
    TSettingsActions& Settings() { return m_settings; }

    // position: where the page stands in the navigation bar and the View menu, in increasing order; its rank is
    // the index the document stores as the last active page, so a feature keeps its value once released.
    void AddPage(int position, std::unique_ptr<TFeaturePage> page);
    // Declares a command's items (a menu item and its tray twin share the handler). A command without a handler
    // keeps its items hidden.
    void AddCommand(TCommand command, std::vector<TMenuItem> items, std::function<void()> handler);
    // Makes what needs the main window, such as a window placed over it; run by Attach in the order added. The part
    // made (none: nullptr) lives as long as what Attach returns.
    using TMakeWindowPart = std::function<std::unique_ptr<TWindowPart>(TMainForm& window)>;
    void AddWindowPart(TMakeWindowPart make);

    // The status bar's text, once the window exists; before that only logged.
    void ShowStatusText(const QString& text) const;
    // The main window, once attached.
    TMainForm& Window() const;

    // The frame's services: what the shell holds (the scheduler, the main tick, the first-show and settings
    // actions, the declared menu items) with what the program gives. The frame's platform helpers are left unset.
    TMainFormServices Services(TConfigStore& store, PromptService& prompts, ActivityMonitor& activity);
    // The pages in their order, for the main window's constructor; the shell keeps none.
    std::vector<std::unique_ptr<TFeaturePage>> TakePages();
    // Hands the window the exit and session-end actions and the commands' handlers, and makes the window parts.
    // Keep what it returns in a variable declared after the window, so that the parts die first.
    [[nodiscard]] TWindowParts Attach(TMainForm& window);

private:
    struct Page
    {
        int position;
        std::unique_ptr<TFeaturePage> page;
    };
    struct Command
    {
        TCommand command;
        std::function<void()> handler;
    };

    const Clock& m_clock;
    TScheduler m_scheduler;
    TMainTick m_tick;
    TFirstShowActions m_firstShow;
    TExitActions m_exitActions;
    TSessionEndActions m_sessionEndActions;
    TSettingsActions m_settings;
    std::vector<Page> m_pages;
    std::vector<TMenuItem> m_menuItems;
    std::vector<Command> m_commands;
    std::vector<TMakeWindowPart> m_windowParts;
    TMainForm* m_window = nullptr;
};
