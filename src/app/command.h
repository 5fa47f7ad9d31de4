#pragma once

// The commands of the menus, the tray menu and the navigation bar. A menu item and its tray or navigation twin
// carry the same command and share one handler; an item whose command has no handler is hidden.
enum class TCommand
{
    MainWindow,
    AddWorkTimer,
    AddAlarm,
    AddWorldClock,
    Configuration,
    Exit,
    StopWatch,
    TimeZones,
    HelpContents,
    WebSite,
    ProductPage,
    Support,
    About,
};
