#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// Sets the machine's clock. May ask the user for the right to do so (a password dialog of the desktop), so it
// can take as long as the user does; call it from a worker thread.
class ClockSetter
{
public:
    virtual ~ClockSetter() = default;

    // Sets the system clock to unixMicroseconds, microseconds since 1 January 1970 00:00 UTC. False when the
    // clock was not set; why then tells the reason in words for the user.
    virtual bool SetUtc(std::int64_t unixMicroseconds, QString& why) = 0;
};

// The backend of this platform. It refuses to touch the clock while the environment holds ZENTROVA_TEST.
std::unique_ptr<ClockSetter> CreateClockSetter();
