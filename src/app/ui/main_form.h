#pragma once

#include "app/autosave.h"
#include "app/start_once.h"
#include "app/status_line.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>

class ActivityMonitor;
class Clock;
class DesktopLauncher;
class PromptService;
class QLabel;
class QSystemTrayIcon;
class QTabWidget;
class TConfigStore;
class TScheduler;
class TTimeSync;
class TTimeSyncPage;

// What the main window works with; all of it outlives the window.
struct TMainFormServices
{
    const Clock& clock;
    TScheduler& scheduler;
    TConfigStore& store;
    PromptService& prompts;
    ActivityMonitor& activity;
    // The synchronization controller and the desktop's settings programs for the Time Sync page; without them
    // the page stays empty.
    TTimeSync* timeSync = nullptr;
    DesktopLauncher* launcher = nullptr;
};

// The main window: the five pages, the status bar, the tray icon, and the program's life cycle from its first
// showing to its exit.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    enum Page
    {
        WorkTimerPage,
        AlarmsPage,
        WorldTimePage,
        SoundsPage,
        TimeSyncPage,
        PageCount
    };

    // startMinimized: the program was started with the argument "minimize".
    TMainForm(const TMainFormServices& services, bool startMinimized, QWidget* parent = nullptr);
    ~TMainForm() override;

    bool SaveConfiguration();
    void CheckAutosave();
    void ShowStatusText(const QString& text);
    void ShowMainWindow();
    void ExitProgram();
    void ApplySettings();
    void MainTick();
    void SwitchPage(int index);
    // The desktop session is ending: save at once, without asking anything, and let the program end.
    void SessionEnding();
    // Activity reported by the monitor: 1 for the mouse, anything else for the keyboard.
    void OnActivity(int kind);

    bool StartsHidden() const { return m_startsHidden; }
    bool Closing() const { return m_closing; }
    bool Initialized() const { return m_startOnce.Done(); }
    std::uint32_t LastMouseTick() const { return m_lastMouseTick; }
    std::uint32_t LastKeybTick() const { return m_lastKeybTick; }
    QTabWidget* PageControl() const { return m_pageControl; }
    QWidget* PageContent(int index) const;
    QSystemTrayIcon* TrayIcon() const { return m_tray; }
    TStatusLine& StatusLine() { return m_statusLine; }
    int DisplayTask() const { return m_displayTask; }
    int AnimationTask() const { return m_animationTask; }
    TTimeSyncPage* TimeSyncView() const { return m_timeSyncPage; }
    // OnSynchronized: LastTimeSync := now, after every successful synchronization.
    void RecordSyncTime();

Q_SIGNALS:
    // The exit sequence has finished; the application should leave its event loop.
    void ProgramEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreatePages();
    void CreateMenus();
    void CreateTrayIcon();
    void InitOnFirstShow();
    void SelectInitialPage();
    void StopAllProjects();
    void RegisterTasks();
    void CreateTimeSyncPage();
    // The display and animation tasks run only while what they draw can be seen.
    void UpdateTimeSyncTasks();
    void Guarded(const std::function<void()>& step);

    TMainFormServices m_services;
    TStatusLine m_statusLine;
    TAutosave m_autosave;
    TStartOnce m_startOnce;
    QTabWidget* m_pageControl = nullptr;
    QLabel* m_statusText = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    TTimeSyncPage* m_timeSyncPage = nullptr;
    std::uint32_t m_lastMouseTick = 0;
    std::uint32_t m_lastKeybTick = 0;
    int m_displayTask = -1;
    int m_animationTask = -1;
    bool m_minimizeToTray = false;
    bool m_startsHidden = false;
    bool m_closing = false;
    bool m_exiting = false;
};
