#pragma once

#include <QKeyCombination>
#include <QString>

#include <compare>
#include <string_view>

// A command of the menus, the tray menu and the navigation bar, known by its name. A menu item and its tray twin
// carry the same command and share one handler; an item whose command has no handler is hidden. The frame's own
// commands are named here; a feature names its own beside its plug function.
class TCommand
{
public:
    constexpr explicit TCommand(std::string_view name)
        : m_name(name)
    { }
    constexpr std::string_view Name() const { return m_name; }
    friend constexpr bool operator==(TCommand, TCommand) = default;
    friend constexpr auto operator<=>(TCommand, TCommand) = default;

    static const TCommand MainWindow;
    static const TCommand Configuration;
    static const TCommand Exit;
    static const TCommand HelpContents;
    static const TCommand WebSite;
    static const TCommand ProductPage;
    static const TCommand Support;
    static const TCommand About;

private:
    std::string_view m_name;
};

inline constexpr TCommand TCommand::MainWindow { "MainWindow" };
inline constexpr TCommand TCommand::Configuration { "Configuration" };
inline constexpr TCommand TCommand::Exit { "Exit" };
inline constexpr TCommand TCommand::HelpContents { "HelpContents" };
inline constexpr TCommand TCommand::WebSite { "WebSite" };
inline constexpr TCommand TCommand::ProductPage { "ProductPage" };
inline constexpr TCommand TCommand::Support { "Support" };
inline constexpr TCommand TCommand::About { "About" };

// The menus an item can stand in.
enum class TMenuPlace
{
    General,
    Extras,
    Help,
    Tray,
};

// One item of a menu. Items stand in increasing position; a separator stands between two items whose positions
// differ in the hundreds, and collapses where the items around it are hidden. The ranges, by menu:
//   General  100..199 adding things (features), 200 Configuration, 300 Exit
//   Extras   features' windows, one group per hundred
//   Help     100 Contents, 200..299 the maker's web pages, 300 About
//   Tray     100 Main Window, 200..299 adding things (features), 300 About, 400 Exit
struct TMenuItem
{
    TCommand command;
    TMenuPlace place;
    int position;
    QString text;
    QString objectName;
    QKeyCombination shortcut = {}; // Qt::Key_unknown: none
};
