/*
 * Builds the menu bar, the left navigation bar and the tray menu from one list. The list merges
 * the frame's fixed items with the features' items and is stably sorted by position. Every command
 * item is created through AddItem, which records it in m_items and routes its triggered signal to
 * Trigger. Trigger looks the command up in m_handlers, which PlugCommand fills or empties. After
 * each change, UpdateVisibility shows the items whose command has a handler and hides any bar menu
 * left with nothing visible.
 */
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

// A floor for each button's width, applied in CreateNavigationBar to every navigation button that
// is not a separator.
constexpr int NavigationItemWidth = 120;

// The frame's own items; the features' stand among them by position.
const TMenuItem FrameItems[] = {
    { TCommand::Configuration, TMenuPlace::General, 200, QStringLiteral("&Configuration"),
        QStringLiteral("ConfigurationItem") },
    { TCommand::Exit, TMenuPlace::General, 300, QStringLiteral("E&xit"), QStringLiteral("ExitItem"),
        QKeyCombination(Qt::CTRL | Qt::Key_Q) },
    { TCommand::HelpContents, TMenuPlace::Help, 100, QStringLiteral("&Contents"), QStringLiteral("ContentsItem"),
        QKeyCombination(Qt::Key_F1) },
    { TCommand::WebSite, TMenuPlace::Help, 200, QStringLiteral("Mirabeck Web Site"), QStringLiteral("WebSiteItem") },
    { TCommand::ProductPage, TMenuPlace::Help, 210, QStringLiteral("Zentrova on the Web"),
        QStringLiteral("ProductPageItem") },
    { TCommand::Support, TMenuPlace::Help, 220, QStringLiteral("Support"), QStringLiteral("SupportItem") },
    { TCommand::About, TMenuPlace::Help, 300, QStringLiteral("&About..."), QStringLiteral("AboutItem") },
    { TCommand::MainWindow, TMenuPlace::Tray, 100, QStringLiteral("Main Window"),
        QStringLiteral("TrayMainWindowItem") },
    { TCommand::About, TMenuPlace::Tray, 300, QStringLiteral("&About..."), QStringLiteral("TrayAboutItem") },
    { TCommand::Exit, TMenuPlace::Tray, 400, QStringLiteral("E&xit"), QStringLiteral("TrayExitItem") },
};

// Positions belong to one group when they share the same hundreds. In the Help menu, 100 | 200 210
// 220 | 300 gives 1, 2, 2, 2, 3, so separators fall after Contents and before About.
constexpr int GroupSize = 100;

} // namespace

TMainMenus::TMainMenus(
    QMainWindow& window, const std::vector<QAction*>& pageActions, const std::vector<TMenuItem>& featureItems)
    : QObject(&window)
{
    // Frame items go in first, so stable_sort keeps them ahead of a feature item with the same
    // position. The sort spans all places; Fill later picks out each place's items in this order.
    std::vector<TMenuItem> items(std::begin(FrameItems), std::end(FrameItems));
    items.insert(items.end(), featureItems.begin(), featureItems.end());
    std::stable_sort(
        items.begin(), items.end(), [](const TMenuItem& a, const TMenuItem& b) { return a.position < b.position; });
    // Each of the three builders adds its command items to m_items. UpdateVisibility comes last,
    // once all of them exist, so every unplugged item starts hidden.
    CreateMenuBar(window, pageActions, items);
    CreateNavigationBar(window, pageActions);
    CreateTrayMenu(window, items);
    UpdateVisibility();
}

void TMainMenus::Fill(QMenu* menu, TMenuPlace place, const std::vector<TMenuItem>& items)
{
    // This points at the previous item of this place only. Items of other places therefore never
    // start a group, and no separator comes before the first item.
    const TMenuItem* previous = nullptr;
    for (const TMenuItem& item : items) {
        if (item.place != place) {
            continue;
        }
        if (previous && previous->position / GroupSize != item.position / GroupSize) {
            menu->addSeparator();
        }
        QAction* action = AddItem(menu, item.command, item.text, item.objectName);
        // A default QKeyCombination holds Qt::Key_unknown, so an item declared without a shortcut
        // gets none.
        if (item.shortcut.key() != Qt::Key_unknown) {
            action->setShortcut(QKeySequence(item.shortcut));
        }
        menu->addAction(action);
        previous = &item;
    }
}

QAction* TMainMenus::AddItem(QWidget* owner, TCommand command, const QString& text, const QString& name)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    // Every item of a command calls Trigger, so menu, tray and navigation twins all reach the one
    // handler in m_handlers. An unplugged command does nothing, and Trigger returns false.
    connect(action, &QAction::triggered, this, [this, command] { Trigger(command); });
    // The entry starts without a separator; CreateNavigationBar sets one on its Configuration item
    // afterwards.
    m_items.push_back({ command, action, nullptr });
    return action;
}

QMenu* TMainMenus::AddMenu(QMainWindow& window, const char* title, const char* name)
{
    QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(name));
    menu->setSeparatorsCollapsible(true); // hidden items leave no double or dangling separators
    // Only the bar's menus are listed here, not the tray menu; UpdateVisibility hides a listed
    // menu when none of its non-separator actions is visible.
    m_menus.push_back(menu);
    return menu;
}

void TMainMenus::CreateMenuBar(
    QMainWindow& window, const std::vector<QAction*>& pageActions, const std::vector<TMenuItem>& items)
{
    // A global menu would take the menu line away, and with it the help box that stands on it.
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->setObjectName(QStringLiteral("MainMenu"));
    Fill(AddMenu(window, "&General", "GeneralMenu"), TMenuPlace::General, items);
    // The page actions in View are not in m_items. UpdateVisibility therefore never hides them,
    // and this menu stays shown.
    QMenu* view = AddMenu(window, "&View", "ViewMenu");
    for (QAction* page : pageActions) {
        view->addAction(page);
    }
    Fill(AddMenu(window, "&Extras", "ExtrasMenu"), TMenuPlace::Extras, items);
    Fill(AddMenu(window, "&Help", "HelpMenu"), TMenuPlace::Help, items);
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
    // m_items.back() is the entry AddItem just pushed for Configuration. The separator is thus
    // shown and hidden together with that button and never stands alone at the bar's end.
    QAction* separator = m_navigationBar->addSeparator();
    QAction* configuration = AddItem(m_navigationBar, TCommand::Configuration, QStringLiteral("Configuration"),
        QStringLiteral("NavConfigurationItem"));
    configuration->setIcon(Artwork::PagePicture(Artwork::Picture::Configuration, 16));
    m_items.back().separatorBefore = separator;
    m_navigationBar->addAction(configuration);
    // Only the Configuration button puts its text beside its 16-pixel icon; the page buttons keep
    // their text under 32-pixel icons.
    if (auto* button = qobject_cast<QToolButton*>(m_navigationBar->widgetForAction(configuration))) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    for (QAction* action : m_navigationBar->actions()) {
        if (QWidget* button = m_navigationBar->widgetForAction(action); button && !action->isSeparator()) {
            button->setMinimumWidth(NavigationItemWidth);
        }
    }
}

void TMainMenus::CreateTrayMenu(QMainWindow& window, const std::vector<TMenuItem>& items)
{
    m_trayMenu = new QMenu(&window);
    m_trayMenu->setObjectName(QStringLiteral("TrayPopup"));
    m_trayMenu->setSeparatorsCollapsible(true);
    Fill(m_trayMenu, TMenuPlace::Tray, items);
    // Among the frame's items, the tray entry is the only MainWindow one; it is shown in bold and
    // made the menu's default action.
    QAction* mainWindow = Items(TCommand::MainWindow).front();
    QFont bold = mainWindow->font();
    bold.setBold(true);
    mainWindow->setFont(bold);
    m_trayMenu->setDefaultAction(mainWindow);
}

void TMainMenus::PlugCommand(TCommand command, std::function<void()> handler)
{
    // An empty function counts as unplugging: the command is erased, IsPlugged turns false and its
    // items are hidden.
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
        // All twins of a command get the same visibility, because IsPlugged depends only on the
        // command.
        const bool plugged = IsPlugged(item.command);
        item.action->setVisible(plugged);
        if (item.separatorBefore) {
            item.separatorBefore->setVisible(plugged);
        }
    }
    for (QMenu* menu : m_menus) {
        const QList<QAction*> actions = menu->actions();
        // Separators do not count here. A menu whose actions are all separators or hidden items
        // disappears from the bar, and it comes back once a command in it is plugged.
        menu->menuAction()->setVisible(std::any_of(actions.begin(), actions.end(),
            [](const QAction* action) { return !action->isSeparator() && action->isVisible(); }));
    }
}
