/*
 * Tries the system date-and-time service first and sets the realtime clock directly only when the
 * service could not be reached. A refusal by the service is final and becomes a message for the
 * user. Error names are sorted into three cases: automatic synchronization, missing authorization,
 * and anything else.
 */
#include "platform/linux/linux_clock_setter.h"

#include <cerrno>
#include <cstring>

namespace {

bool IsAuthorizationError(const QString& name)
{
    // Any polkit error counts as an authorization failure, matched by its common name prefix.
    return name == u"org.freedesktop.DBus.Error.AccessDenied"
        || name == u"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"
        || name.startsWith(u"org.freedesktop.PolicyKit1.Error.");
}

QString RefusalText(const TimedateAnswer& answer)
{
    if (answer.errorName == u"org.freedesktop.timedate1.AutomaticTimeSyncEnabled") {
        return QStringLiteral("Automatic time synchronization is on, so the system keeps the clock itself. "
                              "Turn it off in the system's date and time settings to set the clock here.");
    }
    if (IsAuthorizationError(answer.errorName)) {
        return QStringLiteral("No right to change the time: the system refused (%1).").arg(answer.message);
    }
    return QStringLiteral("The system's date and time service did not set the clock: %1").arg(answer.message);
}

QString RealtimeClockText(int error)
{
    if (error == EPERM) {
        return QStringLiteral("No right to change the time: the system's date and time service is not running "
                              "and the program lacks the privilege to set the clock (CAP_SYS_TIME).");
    }
    return QStringLiteral("The system did not set the clock: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

bool SetClockThrough(const ClockSetOperations& operations, std::int64_t unixMicroseconds, QString& why)
{
    const TimedateAnswer answer = operations.callTimedated(unixMicroseconds);
    if (answer.kind == TimedateAnswer::Kind::Done) {
        return true;
    }
    // A refusal is not retried through clock_settime: the service answered, so its decision
    // stands.
    if (answer.kind == TimedateAnswer::Kind::Refused) {
        why = RefusalText(answer);
        return false;
    }
    // Reached only when the service is Unreachable, for example with no system bus, where the
    // process may still set the clock itself.
    const int error = operations.setRealtimeClock(unixMicroseconds);
    if (error != 0) {
        why = RealtimeClockText(error);
        return false;
    }
    return true;
}

bool ClockSettingBarred()
{
    return qEnvironmentVariableIsSet("ZENTROVA_TEST");
}

LinuxClockSetter::LinuxClockSetter(ClockSetOperations operations)
    : m_operations(std::move(operations))
{ }

bool LinuxClockSetter::SetUtc(std::int64_t unixMicroseconds, QString& why)
{
    // Checked before either operation runs, so under the test runner no clock is touched, whatever
    // operations were passed in.
    if (ClockSettingBarred()) {
        why = QStringLiteral("The clock is never set while tests run (ZENTROVA_TEST is set).");
        return false;
    }
    return SetClockThrough(m_operations, unixMicroseconds, why);
}

std::unique_ptr<ClockSetter> CreateClockSetter()
{
    return std::make_unique<LinuxClockSetter>(SystemClockSetOperations());
}
