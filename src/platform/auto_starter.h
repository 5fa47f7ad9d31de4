#pragma once

#include <QString>

#include <memory>

// Adds the program to, or removes it from, the programs the desktop starts when the user logs in. Register and
// Unregister return an empty text on success, else the reason in words (the caller decides whether to show it).
class AutoStarter
{
public:
    virtual ~AutoStarter() = default;

    // Starts the running executable with arguments at login. valueName names the entry; currentUser false means
    // for every user of the machine.
    virtual QString RegisterAutoStart(const QString& valueName, bool currentUser, const QString& arguments) = 0;
    // Removes the entry; a missing one is no failure.
    virtual QString UnregisterAutoStart(const QString& valueName, bool currentUser) = 0;
    // Whether the desktop starts the program at login by the entry valueName: it exists, can be read and has not
    // been turned off (as the desktop's own startup tools do, keeping the entry). Only reads.
    virtual bool IsAutoStartOn(const QString& valueName, bool currentUser) const = 0;
};

// The backend of this platform for the running executable.
std::unique_ptr<AutoStarter> CreateAutoStarter();
