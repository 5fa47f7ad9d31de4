/*
 * Finds and starts a settings program for date and time or for the network. Each request walks a
 * fixed list of tools, looking each program up on the search path. The first installed tool whose
 * desktop is among XDG_CURRENT_DESKTOP's names wins; otherwise the first installed tool of any
 * desktop is used. The program is started detached with its argument list. Addresses go to Qt's
 * desktop services.
 */
#include "platform/linux/tool_desktop_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

DesktopTool Tool(const char* desktop, const char* program, QStringList arguments)
{
    return { QString::fromLatin1(desktop), QString::fromLatin1(program), std::move(arguments) };
}

} // namespace

// Empty names are dropped, so an unset or empty variable gives no desktops, and Choose can then
// return only its fallback.
ToolDesktopLauncher::ToolDesktopLauncher(QStringList searchPath, const QString& currentDesktop)
    : m_searchPath(std::move(searchPath))
    , m_desktops(currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts))
{ }

const std::vector<DesktopTool>& ToolDesktopLauncher::DateTimeTools()
{
    static const std::vector<DesktopTool> tools {
        Tool("GNOME", "gnome-control-center", { QStringLiteral("datetime") }),
        Tool("KDE", "systemsettings", { QStringLiteral("kcm_clock") }),
        Tool("KDE", "kcmshell6", { QStringLiteral("kcm_clock") }),
        Tool("KDE", "kcmshell5", { QStringLiteral("clock") }),
        Tool("X-Cinnamon", "cinnamon-settings", { QStringLiteral("calendar") }),
        Tool("XFCE", "time-admin", {}),
    };
    return tools;
}

const std::vector<DesktopTool>& ToolDesktopLauncher::NetworkTools()
{
    static const std::vector<DesktopTool> tools {
        Tool("", "nm-connection-editor", {}),
        Tool("GNOME", "gnome-control-center", { QStringLiteral("network") }),
        Tool("KDE", "systemsettings", { QStringLiteral("kcm_networkmanagement") }),
        Tool("KDE", "kcmshell6", { QStringLiteral("kcm_networkmanagement") }),
        Tool("KDE", "kcmshell5", { QStringLiteral("kcm_networkmanagement") }),
        Tool("X-Cinnamon", "cinnamon-settings", { QStringLiteral("network") }),
    };
    return tools;
}

// Keeps the first installed tool as a fallback while looking for one of the current desktop,
// compared case-insensitively. For example, on KDE with gnome-control-center and kcmshell5
// installed, the date and time list keeps GNOME's tool as the fallback and returns kcmshell5 when
// it matches KDE.
DesktopTool ToolDesktopLauncher::Choose(const std::vector<DesktopTool>& tools) const
{
    DesktopTool fallback;
    for (const DesktopTool& tool : tools) {
        const QString path = QStandardPaths::findExecutable(tool.program, m_searchPath);
        if (path.isEmpty()) {
            continue;
        }
        DesktopTool found { tool.desktop, path, tool.arguments };
        if (m_desktops.contains(tool.desktop, Qt::CaseInsensitive)) {
            return found;
        }
        if (fallback.program.isEmpty()) {
            fallback = found;
        }
    }
    return fallback;
}

bool ToolDesktopLauncher::Start(const std::vector<DesktopTool>& tools) const
{
    const DesktopTool tool = Choose(tools);
    // False when no tool is installed or the process could not be started.
    return !tool.program.isEmpty() && QProcess::startDetached(tool.program, tool.arguments);
}

bool ToolDesktopLauncher::OpenDateTimeSettings()
{
    return Start(DateTimeTools());
}

bool ToolDesktopLauncher::OpenNetworkSettings()
{
    return Start(NetworkTools());
}

bool ToolDesktopLauncher::OpenAddress(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

std::unique_ptr<DesktopLauncher> CreateDesktopLauncher()
{
    return std::make_unique<ToolDesktopLauncher>(QStringList(), qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}
