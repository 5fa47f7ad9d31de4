#pragma once

#include "platform/desktop_launcher.h"

#include <QString>
#include <QStringList>

#include <vector>

// One settings program of a desktop, started with an argument list, never through a shell.
struct DesktopTool
{
    QString desktop; // as XDG_CURRENT_DESKTOP names it
    QString program;
    QStringList arguments;
};

// Starts the first settings program of a short list that is installed, preferring those of the current desktop.
class ToolDesktopLauncher final : public DesktopLauncher
{
public:
    // searchPath: the folders to look in, empty for PATH. currentDesktop: the value of XDG_CURRENT_DESKTOP, a
    // colon-separated list of names.
    ToolDesktopLauncher(QStringList searchPath, const QString& currentDesktop);

    bool OpenDateTimeSettings() override;
    bool OpenNetworkSettings() override;
    bool OpenAddress(const QUrl& address) override;

    static const std::vector<DesktopTool>& DateTimeTools();
    static const std::vector<DesktopTool>& NetworkTools();

    // The first installed tool of a list, those of the current desktop first; program empty when none is.
    // program is then the absolute path.
    DesktopTool Choose(const std::vector<DesktopTool>& tools) const;

private:
    bool Start(const std::vector<DesktopTool>& tools) const;

    QStringList m_searchPath;
    QStringList m_desktops;
};
