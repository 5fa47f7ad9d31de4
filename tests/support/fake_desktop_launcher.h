#pragma once

#include "platform/desktop_launcher.h"

// Records which settings the program asked the desktop to open.
class FakeDesktopLauncher final : public DesktopLauncher
{
public:
    bool OpenDateTimeSettings() override
    {
        ++dateTimeOpened;
        return available;
    }
    bool OpenNetworkSettings() override
    {
        ++networkOpened;
        return available;
    }

    bool available = true;
    int dateTimeOpened = 0;
    int networkOpened = 0;
};
