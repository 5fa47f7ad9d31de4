#pragma once

#include "platform/tray_host.h"

// A status notifier host that a test starts and ends.
class FakeTrayHost final : public TrayHost
{
public:
    bool IsPresent() const override { return present; }

    void Appear()
    {
        present = true;
        Q_EMIT Appeared();
    }
    void Leave() { present = false; }

    bool present = false;
};
