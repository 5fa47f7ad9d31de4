/*
 * Collects what features plug in before the main window exists and hands it over in two steps:
 * Services and TakePages feed the window's construction, then Attach wires up the finished window.
 * Pages are kept sorted by position. Commands keep their handlers beside their menu items, and the
 * window part factories wait until Attach can run them.
 */
#include "app/ui/shell.h"

#include "app/app_log.h"
#include "app/ui/main_form.h"

#include <algorithm>
#include <stdexcept>

TShell::TShell(const Clock& clock)
    : m_clock(clock)
    , m_scheduler(clock)
    , m_tick(clock)
{ }

void TShell::AddPage(int position, std::unique_ptr<TFeaturePage> page)
{
    // upper_bound places a page after any page of equal position, so equal positions keep the
    // order they were added in. Example: positions 0, 2, 2 plus a new 1 give 0, 1, 2, 2.
    const auto after = std::upper_bound(
        m_pages.begin(), m_pages.end(), position, [](int order, const Page& other) { return order < other.position; });
    m_pages.insert(after, Page { position, std::move(page) });
}

void TShell::AddCommand(TCommand command, std::vector<TMenuItem> items, std::function<void()> handler)
{
    for (TMenuItem& item : items) {
        // Each item is tagged with its command, so the window can tie it to the handler.
        item.command = command;
        m_menuItems.push_back(std::move(item));
    }
    m_commands.push_back({ command, std::move(handler) });
}

void TShell::AddWindowPart(TMakeWindowPart make)
{
    m_windowParts.push_back(std::move(make));
}

void TShell::ShowStatusText(const QString& text) const
{
    if (m_window) {
        m_window->ShowStatusText(text);
    } else {
        qCInfo(lcTick).noquote() << "status before the window exists:" << text;
    }
}

TMainForm& TShell::Window() const
{
    if (!m_window) {
        // Throws rather than hand out a reference to nothing.
        throw std::logic_error("the main window is not attached yet");
    }
    return *m_window;
}

TMainFormServices TShell::Services(TConfigStore& store, PromptService& prompts, ActivityMonitor& activity)
{
    TMainFormServices services { m_clock, m_scheduler, store, prompts, activity, m_tick, m_firstShow };
    services.featureSettings = &m_settings;
    // Copied, so menu items added after this call are not in the services.
    services.menuItems = m_menuItems;
    return services;
}

std::vector<std::unique_ptr<TFeaturePage>> TShell::TakePages()
{
    std::vector<std::unique_ptr<TFeaturePage>> pages;
    for (Page& page : m_pages) {
        pages.push_back(std::move(page.page));
    }
    // Clearing drops the moved-from entries, so a second call returns no pages.
    m_pages.clear();
    return pages;
}

TWindowParts TShell::Attach(TMainForm& window)
{
    m_window = &window;
    // m_window is set first, so status text reaches the window from here on, including text from
    // the parts made below.
    m_exitActions.AddTo(window.ExitActions());
    m_sessionEndActions.AddTo(window.SessionEndActions());
    for (const Command& command : m_commands) {
        if (command.handler) {
            window.PlugCommand(command.command, command.handler);
        }
    }
    std::vector<std::unique_ptr<TWindowPart>> parts;
    for (const TMakeWindowPart& make : m_windowParts) {
        // A factory that returns nullptr adds nothing.
        if (std::unique_ptr<TWindowPart> part = make(window)) {
            parts.push_back(std::move(part));
        }
    }
    return TWindowParts(std::move(parts));
}
