#include "app/ui/tray_icon.h"

#include "app/app_log.h"
#include "app/config_store.h"
#include "app/scheduler.h"
#include "app/ui/life_cycle.h"
#include "platform/clock.h"
#include "platform/tray_host.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

TTrayIcon::TTrayIcon(QMainWindow& window, QMenu* menu, TLifeCycle& life, std::function<bool()> available,
    TrayHost* host, std::function<void()> activated)
    : QObject(&window)
    , m_window(window)
    , m_menu(menu)
    , m_life(life)
    , m_available(std::move(available))
    , m_host(host)
    , m_activated(std::move(activated))
{
    setObjectName(QStringLiteral("TrayIconPart"));
    if (m_host) {
        connect(m_host, &TrayHost::Appeared, this, &TTrayIcon::CreateIcon);
    }
    if (!m_host || m_host->IsPresent()) {
        CreateIcon();
    }
    window.installEventFilter(this);
}

void TTrayIcon::CreateIcon()
{
    if (m_icon || m_life.Closing()) {
        return;
    }
    m_icon = new QSystemTrayIcon(m_window.windowIcon(), this);
    m_icon->setObjectName(QStringLiteral("TrayIcon"));
    m_icon->setToolTip(QStringLiteral("Zentrova"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            m_activated();
        }
    });
    connect(&m_life, &TLifeCycle::Closed, m_icon, &QSystemTrayIcon::hide);
    m_icon->show();
}

bool TTrayIcon::Available() const
{
    if (m_host && !m_host->IsPresent()) {
        return false;
    }
    return !m_available || m_available();
}

TTrayIcon::TStartShow TTrayIcon::StartShow(const TConfigStore& store) const
{
    try {
        if (!store.Config().Configuration().MinimizeOnStartupOn()) {
            return TStartShow::Normal;
        }
    } catch (const std::exception& error) {
        qCWarning(lcTick) << "MinimizeOnStartup cannot be read:" << error.what();
        return TStartShow::Normal;
    }
    return Available() ? TStartShow::Hidden : TStartShow::Minimized;
}

void TTrayIcon::WatchForTray(TScheduler& scheduler, const Clock& clock)
{
    const std::uint32_t started = clock.TickCount();
    m_unseenSinceStart = true;
    const int index = scheduler.Count(); // the task about to be added
    scheduler.AddTask(QStringLiteral("WatchForTray"), 1000, true,
        [self = QPointer<TTrayIcon>(this), &scheduler, &clock, started, index] {
            // The difference of two tick counts is exact across the wrap.
            const std::int64_t waited = static_cast<std::uint32_t>(clock.TickCount() - started);
            if (!self || self->m_life.Closing()) {
                scheduler.SetTaskActive(index, false);
            } else if (self->Available()) {
                scheduler.SetTaskActive(index, false);
                self->TrayAppeared();
            } else if (waited >= WatchForTrayMs) {
                qCInfo(lcTick) << "no tray appeared; the window stays minimized";
                scheduler.SetTaskActive(index, false);
            }
        });
}

void TTrayIcon::TrayAppeared()
{
    if (m_host) {
        CreateIcon(); // made already when the host said it appeared
    } else if (m_icon) {
        // Shown again, the icon is placed in the tray that is there now.
        m_icon->hide();
        m_icon->show();
    }
    // A Wayland compositor never reports the minimized state, and its first answer clears the one Qt set: there the
    // window still waits while the user has not brought it up since the start.
    const bool waiting = m_window.isMinimized() || (m_host && m_unseenSinceStart);
    if (m_window.isVisible() && waiting) {
        m_window.hide();
    }
}

bool TTrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window || m_life.Closing()) {
        return false;
    }
    if (event->type() == QEvent::WindowActivate) {
        m_unseenSinceStart = false;
    } else if (event->type() == QEvent::WindowStateChange && m_window.isMinimized() && HidesWindow()) {
        // The minimized state stays while the window is hidden: clearing it now would map the window again.
        QTimer::singleShot(0, &m_window, [window = &m_window] {
            if (window->isMinimized()) {
                window->hide();
            }
        });
    } else if (event->type() == QEvent::Close) {
        event->ignore();
        if (HidesWindow()) {
            m_window.hide();
        } else if (m_minimizeToTray) {
            m_window.showMinimized();
        } else {
            m_life.Exit();
        }
        return true;
    }
    return false;
}
