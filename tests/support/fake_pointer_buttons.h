#pragma once

#include "platform/pointer_buttons.h"

// Holds a button for as many questions as the test says.
class FakePointerButtons final : public PointerButtons
{
public:
    bool isSupported() const override { return supported; }
    bool AnyButtonHeld() override
    {
        ++asked;
        if (heldFor > 0) {
            --heldFor;
            return true;
        }
        return false;
    }

    bool supported = true;
    int heldFor = 0;
    int asked = 0;
};
