#pragma once

#include "app/config_store.h"
#include "app/first_show.h"
#include "app/form_pos.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/status_line.h"
#include "app/ui/main_form.h"
#include "app/ui/page_control.h"
#include "app/ui/shell.h"
#include "app/ui/themes.h"
#include "support/fake_activity_monitor.h"
#include "support/fake_auto_starter.h"
#include "support/fake_clock.h"
#include "support/fake_desktop_launcher.h"
#include "support/fake_pointer_buttons.h"
#include "support/fake_prompt_service.h"
#include "support/fake_tray_host.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using TPageList = std::vector<std::unique_ptr<TFeaturePage>>;

// The five pages as plain ones; a test swaps in the page it is about.
inline TPageList PlaceholderPages()
{
    TPageList pages;
    pages.push_back(
        std::make_unique<TFeaturePage>(TPageInfo { QStringLiteral("WorkTimer"), QStringLiteral("Work Timer"),
            QStringLiteral("Wor&k Timer"), QStringLiteral("Work Timer"), QStringLiteral("Time is money, you know."),
            Artwork::Picture::WorkTimer, QStringLiteral("Work_Timer_Screen.htm") }));
    pages.push_back(std::make_unique<TFeaturePage>(TPageInfo { QStringLiteral("Alarms"), QStringLiteral("Alarms"),
        QStringLiteral("&Alarms"), QStringLiteral("Alarms"), QStringLiteral("It's time. Wake up!"),
        Artwork::Picture::Alarms, QStringLiteral("Alarms_Screen.htm") }));
    pages.push_back(std::make_unique<TFeaturePage>(
        TPageInfo { QStringLiteral("WorldTime"), QStringLiteral("World Time"), QStringLiteral("&World Time"),
            QStringLiteral("World Time"), QStringLiteral("... because you have friends all over the world."),
            Artwork::Picture::WorldTime, QStringLiteral("World_Time_Screen.htm") }));
    pages.push_back(std::make_unique<TFeaturePage>(
        TPageInfo { QStringLiteral("Sounds"), QStringLiteral("Classic Sounds"), QStringLiteral("&Sounds"),
            QStringLiteral("Classic Sounds"), QStringLiteral("You like the sound of classic clocks, don't you?"),
            Artwork::Picture::Sounds, QStringLiteral("Sounds_Screen.htm") }));
    pages.push_back(std::make_unique<TFeaturePage>(TPageInfo { QStringLiteral("TimeSync"), QStringLiteral("Time Sync"),
        QStringLiteral("Time S&ynchronization"), QStringLiteral("Time Synchronization"),
        QStringLiteral("Your PC clock will now be as accurate as an atomic one."), Artwork::Picture::TimeSync,
        QStringLiteral("Time_Sync_Screen.htm") }));
    return pages;
}

// A main window over a document in a temporary folder, on a fake clock, fake prompts, a fake activity monitor,
// autostart, desktop launcher and pointer; the placement file, when a test wants one, in the same folder.
// Each Create() starts afresh: a new shell (scheduler, main tick, first-show actions), as a new process would have.
struct MainFormHarness
{
    QTemporaryDir dir;
    FakeClock clock;
    TConfigStore store { dir.path() + QLatin1Char('/') };
    FakePromptService prompts;
    FakeActivityMonitor activity;
    FakeAutoStarter autoStarter;
    AutoStarter* autoStarterInUse = &autoStarter;
    FakeDesktopLauncher launcher;
    FakePointerButtons pointer;
    PointerButtons* pointerInUse = &pointer;
    ActivityMonitor* activityInUse = &activity;
    std::unique_ptr<TFormPos> formPos; // set by a test about placement
    std::function<bool()> trayAvailable; // empty: there is a tray
    FakeTrayHost fakeTrayHost;
    TrayHost* trayHost = nullptr; // set (to fakeTrayHost, say): the tray is a status notifier host, asked about first
    // What ApplySettings applies of the features' settings (a test's page), as a plug adds it to the shell.
    std::function<void()> applyFeatureSettings;
    std::unique_ptr<TShell> shell = std::make_unique<TShell>(clock);
    TScheduler* scheduler = &shell->Scheduler();
    TMainTick* mainTick = &shell->Tick();
    TFirstShowActions* firstShow = &shell->FirstShow();
    std::unique_ptr<TMainForm> form;
    std::optional<TWindowParts> windowParts; // what the shell made for the window; dies before it

    ~MainFormHarness()
    {
        windowParts.reset();
        form.reset();
    }

    // Writes Config.xml and loads it.
    bool Load(const QByteArray& document)
    {
        form.reset();
        QFile file(dir.path() + QStringLiteral("/Config.xml"));
        if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) {
            return false;
        }
        file.close();
        store.Load();
        return true;
    }

    // before: plugs steps, actions and commands into the shell as a plug function would, before the window exists.
    void Create(TPageList pages = PlaceholderPages(), bool minimize = false,
        const std::function<void(MainFormHarness&)>& before = {})
    {
        windowParts.reset();
        form.reset();
        shell = std::make_unique<TShell>(clock);
        scheduler = &shell->Scheduler();
        mainTick = &shell->Tick();
        firstShow = &shell->FirstShow();
        shell->Settings().Add([this] {
            if (applyFeatureSettings) {
                applyFeatureSettings();
            }
        });
        if (before) {
            before(*this);
        }
        for (std::unique_ptr<TFeaturePage>& page : shell->TakePages()) {
            pages.push_back(std::move(page)); // a plug's own page stands after the given ones
        }
        form = std::make_unique<TMainForm>(Services(), std::move(pages), minimize);
        windowParts.emplace(shell->Attach(*form));
    }

    TMainFormServices Services()
    {
        TMainFormServices services = shell->Services(store, prompts, *activityInUse);
        services.autoStarter = autoStarterInUse;
        services.launcher = &launcher;
        services.pointer = pointerInUse;
        services.formPos = formPos.get();
        services.trayAvailable = trayAvailable;
        services.trayHost = trayHost;
        return services;
    }
    TXMLConfigurationType Settings() const { return store.Config().Configuration(); }

    // The window's objects, found by their names.
    template <typename T> T* Find(const QString& name) const { return form->findChild<T*>(name); }
    TPageControl* Pages() const { return Find<TPageControl>(QStringLiteral("ThePageControl")); }
    TStatusLine& Status() const { return *Find<TStatusLine>(QStringLiteral("StatusLine")); }
    QToolBar* NavigationBar() const { return Find<QToolBar>(QStringLiteral("TheTBXToolbar")); }
    QMenu* Menu(const char* name) const { return Find<QMenu>(QString::fromLatin1(name)); }
    QAction* Item(const char* name) const { return Find<QAction>(QString::fromLatin1(name)); }
    // The texts of menu items in their order, "-" for a separator; the visible ones only, without separators.
    static QStringList MenuTexts(const QList<QAction*>& actions)
    {
        QStringList texts;
        for (const QAction* action : actions) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }
    static QStringList VisibleMenuTexts(const QList<QAction*>& actions)
    {
        QList<QAction*> visible;
        for (QAction* action : actions) {
            if (action->isVisible() && !action->isSeparator()) {
                visible << action;
            }
        }
        return MenuTexts(visible);
    }
    // Carries out a menu item as a click does; false when the item is hidden (its command has no handler).
    bool Trigger(const QString& item) const
    {
        QAction* action = Find<QAction>(item);
        if (!action || !action->isVisible()) {
            return false;
        }
        action->trigger();
        return true;
    }
    // The theme whose style sheet the menu bar carries.
    QString ThemeOfBars() const
    {
        for (int theme = 0; theme < 4; ++theme) {
            if (ThemeStyleSheet(ThemeName(theme)) == form->menuBar()->styleSheet()) {
                return ThemeName(theme);
            }
        }
        return {};
    }
};
