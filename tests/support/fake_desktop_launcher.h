#pragma once

#include "platform/desktop_launcher.h"

#include <vector>

// Records which settings and addresses the program asked the desktop to open.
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

    bool OpenAddress(const QUrl& address) override
    {
        addresses.push_back(address);
        return available;
    }

    bool available = true;
    std::vector<QUrl> addresses;
    int dateTimeOpened = 0;
    int networkOpened = 0;
};
