#pragma once

#include "app/command.h"
#include "app/exit_actions.h"
#include "app/start_once.h"
#include "app/status_line.h"
#include "app/ui/feature_page.h"
#include "app/ui/life_cycle.h"
#include "app/ui/main_form_services.h"
#include "app/ui/page_control.h"
#include "app/ui/tray_icon.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>

class TAutostart;
class THelpAndAbout;
class TMainMenus;
class TOptionsAndThemes;
class TWindowPlacement;

// The main window's frame: the pages with their navigation bar and View menu, the menus, the status bar, and the
// window's showing and hiding from its first showing to the end. Its parts do the rest: the tray icon, placement
// and docking, help and About, options and themes, autostart, the saves and the end of the program.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // pages: the five pages in navigation order; their index is what LastActivePage stores.
    // startMinimized: the program was started with the argument "minimize".
    TMainForm(const TMainFormServices& services, std::vector<std::unique_ptr<TFeaturePage>> pages, bool startMinimized,
        QWidget* parent = nullptr);
    ~TMainForm() override;

    // Gives a command's menu, tray and navigation items their handler and shows them; an empty handler hides them.
    void PlugCommand(TCommand command, std::function<void()> handler);
    // What features do at exit and at the end of the desktop session, before the document is saved.
    TExitActions& ExitActions() { return m_life->ExitActions(); }
    TSessionEndActions& SessionEndActions() { return m_life->SessionEndActions(); }
    // Shows the pages' help pictures, which then open their topics through handler.
    void PlugHelpTopics(std::function<void(const QString& topic)> open) { m_pages->SetHelpHandler(std::move(open)); }

    // The version the About box shows and --version prints.
    static QString Version();

    void ShowStatusText(const QString& text) { m_statusLine->ShowStatusText(text); }
    void ShowMainWindow();
    // Exit (menu, tray, close button), a termination signal, the end of the desktop session: see TLifeCycle.
    void ExitProgram() { m_life->Exit(); }
    void TerminateProgram() { m_life->Terminate(); }
    void SessionEnding() { m_life->SessionEnding(); }
    // Puts the stored settings into effect. The autostart entry is not among them: only the options dialog changes it.
    void ApplySettings();
    // Shows the window at start: hidden with "--minimized" and MinimizeOnStartup, minimized instead without a tray
    // until one appears.
    void ShowAtStart();
    // No context menu that could hide the bars behind the settings' back.
    QMenu* createPopupMenu() override { return nullptr; }

Q_SIGNALS:
    // The exit sequence has finished; the application should leave its event loops (nested ones included) with
    // status: 1 when a save failed since the exit began, else 0. Emitted once.
    void ProgramEnded(int status);

protected:
    // Showing, hiding and minimizing: the first showing runs the first-show actions, and the pages' tasks follow.
    bool event(QEvent* event) override;

private:
    void CreateParts();
    void PlugOwnCommands();
    void AddOwnSteps();
    void SelectInitialPage();
    void RegisterTasks();
    // The pages' tasks run only while what they draw can be seen.
    void UpdatePageTasks();

    TMainFormServices m_services;
    TStartOnce m_startOnce;
    TTrayIcon::TStartShow m_startShow = TTrayIcon::TStartShow::Normal;
    // The window's children.
    TStatusLine* m_statusLine = nullptr;
    TPageControl* m_pages = nullptr;
    TMainMenus* m_menus = nullptr;
    TLifeCycle* m_life = nullptr;
    TTrayIcon* m_tray = nullptr;
    THelpAndAbout* m_help = nullptr;
    TOptionsAndThemes* m_options = nullptr;
    std::unique_ptr<TWindowPlacement> m_placement;
    std::unique_ptr<TAutostart> m_autostart; // null without an AutoStarter
};
