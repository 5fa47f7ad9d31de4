#pragma once

#include <QUrl>

#include <memory>

// Starts the desktop's own programs for what the program leaves to the desktop: the time zone and network settings,
// and the browser or viewer for an address. Each is started detached; the program does not wait for it.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    // Starts the desktop's date and time settings. False when no known settings program could be started.
    virtual bool OpenDateTimeSettings() = 0;
    // Starts the desktop's network settings. False when no known settings program could be started.
    virtual bool OpenNetworkSettings() = 0;
    // Opens a web address or file in the desktop's program for it. False when the desktop could not be asked.
    virtual bool OpenAddress(const QUrl& address) = 0;
};

// The backend of this platform: looks for the settings programs of the common desktops in PATH.
std::unique_ptr<DesktopLauncher> CreateDesktopLauncher();
