/*
 * Supplies the clock setter's two ways to set the system time. One is a SetTime call to timedated
 * over the system bus, which may make the desktop ask for a password. The other is a direct
 * clock_settime on CLOCK_REALTIME. SystemClockSetOperations hands out both as function pointers.
 */
#include "platform/linux/linux_clock_setter.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <cerrno>
#include <ctime>

namespace {

// The desktop's password dialog may stay open for a while; the call waits as long.
constexpr int TimedateTimeoutMs = 5 * 60 * 1000;

// Errors that mean the service could not be reached or started; any other error counts as a
// refusal by the service.
bool MeansNoService(const QString& errorName)
{
    return errorName == u"org.freedesktop.DBus.Error.ServiceUnknown"
        || errorName == u"org.freedesktop.DBus.Error.NameHasNoOwner"
        || errorName == u"org.freedesktop.DBus.Error.NoServer"
        || errorName == u"org.freedesktop.DBus.Error.Disconnected"
        || errorName.startsWith(u"org.freedesktop.DBus.Error.Spawn.");
}

TimedateAnswer CallTimedated(std::int64_t unixMicroseconds)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        return { TimedateAnswer::Kind::Unreachable, {}, bus.lastError().message() };
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.timedate1"),
        QStringLiteral("/org/freedesktop/timedate1"), QStringLiteral("org.freedesktop.timedate1"),
        QStringLiteral("SetTime"));
    // SetTime takes the time in microseconds, then false for an absolute rather than relative
    // time, then true to allow interactive authorization.
    call << qint64 { unixMicroseconds } << false << true;
    call.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage reply = bus.call(call, QDBus::Block, TimedateTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return { TimedateAnswer::Kind::Done, {}, {} };
    }
    const auto kind
        = MeansNoService(reply.errorName()) ? TimedateAnswer::Kind::Unreachable : TimedateAnswer::Kind::Refused;
    return { kind, reply.errorName(), reply.errorMessage() };
}

// Splits the time into seconds and a non-negative remainder, since tv_nsec must not be negative.
// For example, -1500000 µs gives -1 s and -500000 µs, adjusted to -2 s and 500000 µs (500000000
// ns). Returns 0, or the errno of the failure.
int SetRealtimeClock(std::int64_t unixMicroseconds)
{
    std::int64_t seconds = unixMicroseconds / 1000000;
    std::int64_t micros = unixMicroseconds % 1000000;
    if (micros < 0) {
        micros += 1000000;
        --seconds;
    }
    timespec when {};
    when.tv_sec = static_cast<time_t>(seconds);
    when.tv_nsec = static_cast<long>(micros * 1000);
    return clock_settime(CLOCK_REALTIME, &when) == 0 ? 0 : errno;
}

} // namespace

ClockSetOperations SystemClockSetOperations()
{
    return { &CallTimedated, &SetRealtimeClock };
}
