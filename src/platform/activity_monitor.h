#pragma once

#include <functional>
#include <memory>

// Tells the program that the user is at the machine: any mouse or keyboard input anywhere on the desktop,
// not only in our own windows. The work timer uses it to detect idle time.
class ActivityMonitor
{
public:
    enum Kind : int
    {
        Mouse = 1,
        Keyboard = 2,
    };

    virtual ~ActivityMonitor() = default;

    // Where reports go: called on the user-interface thread with 1 for mouse activity, 2 for keyboard.
    virtual void SetMainWindow(std::function<void(int kind)> report) = 0;
    // Starts reporting; harmless when already started.
    virtual void SetHook() = 0;
    // Stops reporting; no report arrives afterwards, even for input that happened before the call.
    virtual void UnsetHook() = 0;
    // False where the input of the desktop cannot be watched (no X display); the program runs on without it.
    virtual bool IsSupported() const = 0;
    // Whether a report names the kind of input. Where it cannot (a desktop's idle monitor only knows that there was
    // input), each input is reported as both kinds.
    virtual bool TellsKindsApart() const = 0;
};

// The backend of this platform, chosen by what the desktop offers at the first SetHook() or IsSupported(); nothing
// connects to a bus or a display before. Create and use it on the user-interface thread.
std::unique_ptr<ActivityMonitor> CreateActivityMonitor();
