#pragma once

#include <memory>

// Starts the desktop's own settings windows for what the program leaves to the desktop: the time zone and the
// network connection. Each is started detached; the program does not wait for it or look at its result.
class DesktopLauncher
{
public:
    virtual ~DesktopLauncher() = default;

    // Starts the desktop's date and time settings. False when no known settings program could be started.
    virtual bool OpenDateTimeSettings() = 0;
    // Starts the desktop's network settings. False when no known settings program could be started.
    virtual bool OpenNetworkSettings() = 0;
};

// The backend of this platform: looks for the settings programs of the common desktops in PATH.
std::unique_ptr<DesktopLauncher> CreateDesktopLauncher();
