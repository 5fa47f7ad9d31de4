#pragma once

#include <QByteArray>

// What decides which of Qt's display platforms the program runs on, read before the application exists.
struct TDisplayFacts
{
    QByteArray qpaPlatform; // QT_QPA_PLATFORM: a platform the user chose
    QByteArray sessionType; // XDG_SESSION_TYPE: "wayland", "x11", "tty" or empty
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    bool waylandPluginInstalled = false; // Qt's Wayland platform plugin (Debian package qt6-wayland)
};

// The platform list for QT_QPA_PLATFORM, or empty to leave Qt's own choice. Where a Wayland compositor runs (and the
// session does not say it is X11) the program is a Wayland client, falling back to X11 (Xwayland) when the
// compositor refuses the connection; Qt alone would run it through Xwayland on GNOME. A platform the user chose
// always stands.
QByteArray ChooseDisplayPlatform(const TDisplayFacts& facts);

// The facts of this process: its environment and Qt's plugin folder.
TDisplayFacts CurrentDisplayFacts();
