#pragma once

#include "platform/clock_setter.h"

#include <functional>

// What the system's date-and-time service (org.freedesktop.timedate1) made of SetTime.
struct TimedateAnswer
{
    enum class Kind
    {
        Done,
        Refused, // the service answered with an error
        Unreachable, // no system bus or no such service
    };

    Kind kind = Kind::Unreachable;
    QString errorName; // a D-Bus error name when Refused
    QString message;
};

// The two ways this platform can set the clock, each taking microseconds since 1970 UTC. Held as functions so
// that tests stand in for them and never reach the real clock.
struct ClockSetOperations
{
    std::function<TimedateAnswer(std::int64_t unixMicroseconds)> callTimedated;
    // 0 on success, else the errno of clock_settime.
    std::function<int(std::int64_t unixMicroseconds)> setRealtimeClock;
};

// The real operations: SetTime(usec_utc, relative = false, interactive = true) on the system bus, which lets
// the desktop's polkit agent ask for the right; and clock_settime(CLOCK_REALTIME), which needs CAP_SYS_TIME.
ClockSetOperations SystemClockSetOperations();

// Sets the clock through the service when it answers, else through the realtime clock. False with the reason
// in why when the clock was not set.
bool SetClockThrough(const ClockSetOperations& operations, std::int64_t unixMicroseconds, QString& why);

// True while the process runs under the test runner (ZENTROVA_TEST in the environment); then no clock is set.
bool ClockSettingBarred();

// The clock setter of this platform. Before anything else it checks ClockSettingBarred() and refuses.
class LinuxClockSetter final : public ClockSetter
{
public:
    explicit LinuxClockSetter(ClockSetOperations operations);

    bool SetUtc(std::int64_t unixMicroseconds, QString& why) override;

private:
    ClockSetOperations m_operations;
};
