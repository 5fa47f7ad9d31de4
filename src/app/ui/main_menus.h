#pragma once

#include "app/command.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The main window's menus, its navigation bar and the tray icon's menu: the frame's own items and those the
// features declare, each at its place and position. Every item but a page item carries a command; the items of
// one command (a menu item and its tray or navigation twin) share the one handler that PlugCommand gives them.
// Until then they are hidden, and so is a menu with nothing to show.
class TMainMenus : public QObject
{
    Q_OBJECT

public:
    // pageActions: one checkable action per page, for the navigation bar and the View menu. featureItems: the
    // items the features declare, placed among the frame's own.
    TMainMenus(
        QMainWindow& window, const std::vector<QAction*>& pageActions, const std::vector<TMenuItem>& featureItems = {});

    void PlugCommand(TCommand command, std::function<void()> handler);
    bool IsPlugged(TCommand command) const { return m_handlers.count(command) != 0; }
    // Carries out a plugged command; false when it has no handler.
    bool Trigger(TCommand command);

    QMenu* TrayMenu() const { return m_trayMenu; }
    QToolBar* NavigationBar() const { return m_navigationBar; }
    // Every item of a command, in the menus, the navigation bar and the tray menu.
    std::vector<QAction*> Items(TCommand command) const;

private:
    struct Item
    {
        TCommand command;
        QAction* action;
        QAction* separatorBefore; // the navigation bar's separator goes with its one item
    };

    void CreateMenuBar(
        QMainWindow& window, const std::vector<QAction*>& pageActions, const std::vector<TMenuItem>& items);
    void CreateNavigationBar(QMainWindow& window, const std::vector<QAction*>& pageActions);
    void CreateTrayMenu(QMainWindow& window, const std::vector<TMenuItem>& items);
    QMenu* AddMenu(QMainWindow& window, const char* title, const char* name);
    // Adds the items of place to menu in their order, with a separator between groups.
    void Fill(QMenu* menu, TMenuPlace place, const std::vector<TMenuItem>& items);
    QAction* AddItem(QWidget* owner, TCommand command, const QString& text, const QString& name);
    void UpdateVisibility();

    std::vector<Item> m_items;
    std::vector<QMenu*> m_menus;
    std::map<TCommand, std::function<void()>> m_handlers;
    QToolBar* m_navigationBar = nullptr;
    QMenu* m_trayMenu = nullptr;
};
