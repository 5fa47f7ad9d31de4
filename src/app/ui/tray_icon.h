#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class Clock;
class QMainWindow;
class QMenu;
class QSystemTrayIcon;
class TConfigStore;
class TLifeCycle;
class TScheduler;
class TrayHost;

// The program's icon in the desktop's notification area, with the tray menu; a click or a double click on it shows
// the main window. It also decides where the window goes when minimized or closed: with MinimizeToTray it hides in
// the tray, but only while the desktop shows tray icons (without one, hiding would strand the program, so the window
// only minimizes); without MinimizeToTray the close button ends the program. Where the tray is a status notifier
// host (Wayland), the icon is made only once that host is there: Qt decides at the first icon whether its D-Bus tray
// exists and keeps that answer for good.
class TTrayIcon : public QObject
{
    Q_OBJECT

public:
    enum class TStartShow
    {
        Normal,
        Hidden,
        Minimized
    };

    // available: whether the desktop shows tray icons; empty: it does. host: where not null, the only tray there can
    // be; available is asked, and the icon made, only while it is present; it outlives the window. activated: shows
    // the main window. Once life closes the window for the end, it closes and minimizes as any window does.
    TTrayIcon(QMainWindow& window, QMenu* menu, TLifeCycle& life, std::function<bool()> available, TrayHost* host,
        std::function<void()> activated);

    void SetMinimizeToTray(bool on) { m_minimizeToTray = on; }
    // How a start with "minimize" shows the window: hidden in the tray with MinimizeOnStartup, minimized instead
    // without a tray; normally when the setting cannot be read.
    TStartShow StartShow(const TConfigStore& store) const;
    // After a start minimized for want of a tray: a tray that appears within WatchForTrayMs (the panel may start
    // after the program at login) gets the icon, and the window hides in it while it is still minimized (with a host:
    // or not yet activated). Asks once a second through scheduler, timed by clock; both outlive the window.
    void WatchForTray(TScheduler& scheduler, const Clock& clock);
    static constexpr std::int64_t WatchForTrayMs = 2 * 60 * 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Available() const;
    bool HidesWindow() const { return m_minimizeToTray && Available(); }
    void CreateIcon();
    void TrayAppeared();

    QMainWindow& m_window;
    QMenu* m_menu;
    TLifeCycle& m_life;
    QSystemTrayIcon* m_icon = nullptr; // none until the host is present
    std::function<bool()> m_available;
    TrayHost* m_host;
    std::function<void()> m_activated;
    bool m_minimizeToTray = false;
    bool m_unseenSinceStart = false; // started minimized, and not activated since
};
