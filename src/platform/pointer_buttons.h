#pragma once

#include <memory>

// Whether the user holds a pointer button anywhere on the screen: a window manager that owns the drag of a window
// tells the program of the move only as it happens, so the program asks when the drag has ended.
class PointerButtons
{
public:
    virtual ~PointerButtons() = default;

    // False where the desktop does not say (no X server).
    virtual bool isSupported() const = 0;
    // True while any pointer button is held; false when unsupported.
    virtual bool AnyButtonHeld() = 0;
};

// The backend of this platform: asks the X server named by $DISPLAY.
std::unique_ptr<PointerButtons> CreatePointerButtons();
