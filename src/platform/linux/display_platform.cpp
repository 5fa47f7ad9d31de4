#include "platform/display_platform.h"

#include <QFileInfo>
#include <QLibraryInfo>

QByteArray ChooseDisplayPlatform(const TDisplayFacts& facts)
{
    if (!facts.qpaPlatform.isEmpty()) {
        return {};
    }
    // A compositor started from a text console (sway, for one) leaves the session type "tty": its WAYLAND_DISPLAY
    // tells. Only a session that says it is X11 stays on X11 with one set.
    if (facts.waylandDisplay.isEmpty() || facts.sessionType == "x11" || !facts.waylandPluginInstalled) {
        return {};
    }
    return QByteArrayLiteral("wayland;xcb");
}

TDisplayFacts CurrentDisplayFacts()
{
    const QString plugin
        = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    return { qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"),
        QFileInfo(plugin).isFile() };
}
