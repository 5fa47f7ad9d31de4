#include "app/ui/main_menus.h"

#include "widgets/artwork.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int NavigationItemWidth = 120;

// A menu's items in order; a row without a text is a separator.
struct MenuRow
{
    TCommand command;
    const char* text = nullptr;
    const char* name = nullptr;
};

const MenuRow Separator { TCommand::MainWindow };

const MenuRow GeneralRows[] = {
    { TCommand::AddWorkTimer, "Add a Work Timer", "AddWorkTimerItem" },
    { TCommand::AddAlarm, "Add an Alarm", "AddAlarmItem" },
    { TCommand::AddWorldClock, "Add a World Clock", "AddWorldClockItem" },
    Separator,
    { TCommand::Configuration, "&Configuration", "ConfigurationItem" },
    Separator,
    { TCommand::Exit, "E&xit", "ExitItem" },
};

const MenuRow ExtrasRows[] = {
    { TCommand::StopWatch, "&Stop Watch", "StopWatchItem" },
    Separator,
    { TCommand::TimeZones, "Time &Zones", "TimeZonesItem" },
};

const MenuRow HelpRows[] = {
    { TCommand::HelpContents, "&Contents", "ContentsItem" },
    Separator,
    { TCommand::WebSite, "Mirabeck Web Site", "WebSiteItem" },
    { TCommand::ProductPage, "Zentrova on the Web", "ProductPageItem" },
    { TCommand::Support, "Support", "SupportItem" },
    Separator,
    { TCommand::About, "&About...", "AboutItem" },
};

const MenuRow TrayRows[] = {
    { TCommand::MainWindow, "Main Window", "TrayMainWindowItem" },
    Separator,
    { TCommand::AddWorkTimer, "Add new Work Timer", "TrayAddWorkTimerItem" },
    { TCommand::AddAlarm, "Add new Alarm", "TrayAddAlarmItem" },
    { TCommand::AddWorldClock, "Add new World Clock", "TrayAddWorldClockItem" },
    Separator,
    { TCommand::About, "&About...", "TrayAboutItem" },
    Separator,
    { TCommand::Exit, "E&xit", "TrayExitItem" },
};

} // namespace

TMainMenus::TMainMenus(QMainWindow& window, const std::vector<QAction*>& pageActions)
    : QObject(&window)
{
    CreateMenuBar(window, pageActions);
    CreateNavigationBar(window, pageActions);
    CreateTrayMenu(window);
    UpdateVisibility();
}

QAction* TMainMenus::AddItem(QWidget* owner, TCommand command, const QString& text, const QString& name)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, command] { Trigger(command); });
    m_items.push_back({ command, action, nullptr });
    return action;
}

QMenu* TMainMenus::AddMenu(QMainWindow& window, const char* title, const char* name)
{
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(name));
    menu->setSeparatorsCollapsible(true); // hidden items leave no double or dangling separators
    m_menus.push_back(menu);
    return menu;
}

void TMainMenus::CreateMenuBar(QMainWindow& window, const std::vector<QAction*>& pageActions)
{
    // A global menu would take the menu line away, and with it the help box that stands on it.
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->setObjectName(QStringLiteral("MainMenu"));
    const auto fill = [this](QMenu* menu, const auto& rows) {
        for (const MenuRow& row : rows) {
            if (!row.text) {
                menu->addSeparator();
                continue;
            }
            menu->addAction(AddItem(menu, row.command, QString::fromLatin1(row.text), QString::fromLatin1(row.name)));
        }
    };
    fill(AddMenu(window, "&General", "GeneralMenu"), GeneralRows);
    QMenu* view = AddMenu(window, "&View", "ViewMenu");
    for (QAction* page : pageActions) {
        view->addAction(page);
    }
    fill(AddMenu(window, "&Extras", "ExtrasMenu"), ExtrasRows);
    fill(AddMenu(window, "&Help", "HelpMenu"), HelpRows);
    for (QAction* item : Items(TCommand::Exit)) {
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
    for (QAction* item : Items(TCommand::HelpContents)) {
        item->setShortcut(QKeySequence(Qt::Key_F1));
    }
}

void TMainMenus::CreateNavigationBar(QMainWindow& window, const std::vector<QAction*>& pageActions)
{
    m_navigationBar = new QToolBar(QStringLiteral("Main Toolbar"), &window);
    m_navigationBar->setObjectName(QStringLiteral("TheTBXToolbar"));
    m_navigationBar->setMovable(false);
    m_navigationBar->setFloatable(false);
    m_navigationBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_navigationBar->setIconSize(QSize(32, 32));
    window.addToolBar(Qt::LeftToolBarArea, m_navigationBar);
    for (QAction* page : pageActions) {
        m_navigationBar->addAction(page);
    }
    QAction* separator = m_navigationBar->addSeparator();
    QAction* configuration = AddItem(m_navigationBar, TCommand::Configuration, QStringLiteral("Configuration"),
        QStringLiteral("NavConfigurationItem"));
    configuration->setIcon(Artwork::PagePicture(Artwork::Picture::Configuration, 16));
    m_items.back().separatorBefore = separator;
    m_navigationBar->addAction(configuration);
    if (auto* button = qobject_cast<QToolButton*>(m_navigationBar->widgetForAction(configuration))) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    for (QAction* action : m_navigationBar->actions()) {
        if (QWidget* button = m_navigationBar->widgetForAction(action); button && !action->isSeparator()) {
            button->setMinimumWidth(NavigationItemWidth);
        }
    }
}

void TMainMenus::CreateTrayMenu(QMainWindow& window)
{
    m_trayMenu = new QMenu(&window);
    m_trayMenu->setObjectName(QStringLiteral("TrayPopup"));
    m_trayMenu->setSeparatorsCollapsible(true);
    for (const MenuRow& row : TrayRows) {
        if (!row.text) {
            m_trayMenu->addSeparator();
            continue;
        }
        m_trayMenu->addAction(
            AddItem(m_trayMenu, row.command, QString::fromLatin1(row.text), QString::fromLatin1(row.name)));
    }
    QAction* mainWindow = Items(TCommand::MainWindow).front();
    QFont bold = mainWindow->font();
    bold.setBold(true);
    mainWindow->setFont(bold);
    m_trayMenu->setDefaultAction(mainWindow);
}

void TMainMenus::PlugCommand(TCommand command, std::function<void()> handler)
{
    if (handler) {
        m_handlers[command] = std::move(handler);
    } else {
        m_handlers.erase(command);
    }
    UpdateVisibility();
}

bool TMainMenus::Trigger(TCommand command)
{
    const auto found = m_handlers.find(command);
    if (found == m_handlers.end()) {
        return false;
    }
    const std::function<void()> handler = found->second; // a handler may plug commands anew
    handler();
    return true;
}

std::vector<QAction*> TMainMenus::Items(TCommand command) const
{
    std::vector<QAction*> items;
    for (const Item& item : m_items) {
        if (item.command == command) {
            items.push_back(item.action);
        }
    }
    return items;
}

void TMainMenus::UpdateVisibility()
{
    for (const Item& item : m_items) {
        const bool plugged = IsPlugged(item.command);
        item.action->setVisible(plugged);
        if (item.separatorBefore) {
            item.separatorBefore->setVisible(plugged);
        }
    }
    for (QMenu* menu : m_menus) {
        const QList<QAction*> actions = menu->actions();
        menu->menuAction()->setVisible(std::any_of(actions.begin(), actions.end(),
            [](const QAction* action) { return !action->isSeparator() && action->isVisible(); }));
    }
}
