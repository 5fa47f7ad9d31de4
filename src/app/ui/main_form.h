#pragma once

#include "app/autosave.h"
#include "app/command.h"
#include "app/exit_actions.h"
#include "app/start_once.h"
#include "app/status_line.h"
#include "app/ui/feature_page.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ActivityMonitor;
class AutoStarter;
class Clock;
class DesktopLauncher;
class PointerButtons;
class PromptService;
class TAboutForm;
class TDaHelpComboBox;
class TDaStickyForm;
class TFormPos;
class THelpForm;
class TOptionsForm;
class QSystemTrayIcon;
class QToolBar;
class TConfigStore;
class TFirstShowActions;
class TMainMenus;
class TMainTick;
class TPageControl;
class TScheduler;
class TSettingsActions;

// What the frame itself works with; all of it outlives the window. Features reach the frame only through its
// seams: their pages (handed to the constructor), their steps of the main tick, their first-show actions and
// PlugCommand.
struct TMainFormServices
{
    const Clock& clock;
    TScheduler& scheduler;
    TConfigStore& store;
    PromptService& prompts;
    ActivityMonitor& activity;
    TMainTick& mainTick; // the frame adds its autosave and status-text steps and runs it once a second
    TFirstShowActions& firstShow; // the frame adds its own steps and runs them at the first showing
    // What features do when the settings are put into effect; ApplySettings runs it first, inside its guard.
    const TSettingsActions* featureSettings = nullptr;
    // The items the features declare in the menus and the tray menu, placed among the frame's own.
    std::vector<TMenuItem> menuItems = {};
    // The frame's own platform helpers; a missing one turns its part off (autostart, web links, snapping,
    // placement).
    AutoStarter* autoStarter = nullptr;
    DesktopLauncher* launcher = nullptr;
    PointerButtons* pointer = nullptr;
    const TFormPos* formPos = nullptr;
    // Whether the desktop shows tray icons; without one, hiding would strand the program, so it minimizes instead.
    // Empty: there is a tray.
    std::function<bool()> trayAvailable = {};
    // Windows can be placed by the program (not so on Wayland): placement restores the place, snapping works.
    bool globalPositions = true;
};

// The main window: the pages with their navigation bar and View menu, the menus, the status bar, the tray icon,
// and the program's life cycle from its first showing to its exit.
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
    TExitActions& ExitActions() { return m_exitActions; }
    TSessionEndActions& SessionEndActions() { return m_sessionEndActions; }
    // Shows the pages' help pictures, which then open their topics through handler.
    void PlugHelpTopics(std::function<void(const QString& topic)> handler);

    // The version the About box shows and --version prints.
    static QString Version();

    // Who hears of a failed save: a person in the "Error" box, or only the log when nobody may be there to answer
    // (termination signals, the end of the desktop session). Every failure is logged (zentrova.save).
    enum class TSaveFailure
    {
        ShowBox,
        LogOnly
    };
    bool SaveConfiguration(TSaveFailure report = TSaveFailure::ShowBox);
    void CheckAutosave();
    void ShowStatusText(const QString& text);
    void ShowMainWindow();
    // Exit from the menu, the tray or the window's close button: ends the program after the exit actions and a
    // save, whose failure the "Error" box tells.
    void ExitProgram();
    // A termination signal asks the program to end: the same as ExitProgram, but nothing is asked; a failed save is
    // only logged. When an exit already waits in a box, nobody may be there to answer it: the program makes a last
    // save attempt and ends at once.
    void TerminateProgram();
    // Puts the stored settings into effect; reportAutostart: a failing autostart entry is shown (after the options
    // dialog's OK), not only logged (at start).
    void ApplySettings(bool reportAutostart = false);
    // Shows the window at start: hidden with "minimize" and MinimizeOnStartup, minimized instead without a tray.
    void ShowAtStart();
    void ShowOptions();
    void ShowAbout();
    void ShowHelpTopic(const QString& topic);
    // A question typed into the help box: the help viewer searches for it.
    void HelpQuestion(const QString& question);
    // Opens a web address or file with the desktop's program for it; failures are not reported.
    void ShellOpen(const QString& address);
    // The theme now set on the bars and menus ("OfficeXP" until the settings are applied).
    const QString& CurrentTheme() const { return m_theme; }
    void ApplyTheme(int theme);
    // The window's placement as the next start should find it.
    void StorePlacement();
    // The main tick's task: every step in its order.
    void MainTick();
    void SwitchPage(int index);
    // The desktop session is ending: save at once, without asking anything, and let the program end. While an exit
    // waits in a box, this ends the program as TerminateProgram does.
    void SessionEnding();
    void OnActivity(int kind);

    bool StartsHidden() const { return m_startsHidden; }
    bool Closing() const { return m_closing; }
    bool Initialized() const { return m_startOnce.Done(); }
    std::uint32_t LastMouseTick() const { return m_lastMouseTick; }
    std::uint32_t LastKeybTick() const { return m_lastKeybTick; }
    TPageControl* PageControl() const { return m_pages; }
    TMainMenus& Menus() const { return *m_menus; }
    QToolBar* NavigationBar() const;
    QSystemTrayIcon* TrayIcon() const { return m_tray; }
    TDaHelpComboBox* HelpBox() const { return m_helpBox; }
    TDaStickyForm* StickyForm() const { return m_sticky; }
    // The dialogs and the help viewer, null until first used.
    TOptionsForm* OptionsForm() const { return m_options; }
    TAboutForm* AboutForm() const { return m_about; }
    THelpForm* HelpForm() const { return m_help.get(); }
    TStatusLine& StatusLine() { return m_statusLine; }
    // No context menu that could hide the bars behind the settings' back.
    QMenu* createPopupMenu() override { return nullptr; }

Q_SIGNALS:
    // The exit sequence has finished; the application should leave its event loops (nested ones included) with
    // status: 1 when a save failed since the exit began, else 0. Emitted once.
    void ProgramEnded(int status);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateStatusBar();
    void CreateTrayIcon();
    void CreateHelpBox();
    void PlugOwnCommands();
    void ApplyAutoStart(bool report);
    void RestorePlacementAtStart();
    bool TrayAvailable() const;
    bool HidesToTray() const { return m_minimizeToTray && TrayAvailable(); }
    void AddOwnSteps();
    void SelectInitialPage();
    void RegisterTasks();
    // The pages' tasks run only while what they draw can be seen.
    void UpdatePageTasks();
    void EndProgram(TSaveFailure report);
    void Finish();

    TMainFormServices m_services;
    TStatusLine m_statusLine;
    TAutosave m_autosave;
    TStartOnce m_startOnce;
    TExitActions m_exitActions;
    TSessionEndActions m_sessionEndActions;
    TPageControl* m_pages = nullptr;
    TMainMenus* m_menus = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    TDaHelpComboBox* m_helpBox = nullptr;
    TDaStickyForm* m_sticky = nullptr;
    TOptionsForm* m_options = nullptr;
    TAboutForm* m_about = nullptr;
    std::unique_ptr<THelpForm> m_help; // a window of its own, left open when the main window hides
    QString m_theme;
    std::uint32_t m_lastMouseTick = 0;
    std::uint32_t m_lastKeybTick = 0;
    bool m_minimizeToTray = false;
    bool m_startsHidden = false;
    bool m_startsMinimized = false;
    bool m_closing = false;
    bool m_exiting = false;
    bool m_exitSaveFailed = false; // a save since the exit began failed
    bool m_ended = false; // ProgramEnded has been emitted
};
