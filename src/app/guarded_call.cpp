/*
 * Turns anything a call throws into status-bar text. A document error gets the configuration-file
 * prefix; other exceptions, and throws of any other type, get the plain error prefix.
 */
#include "app/guarded_call.h"

#include "config/config_error.h"

#include <exception>

std::optional<QString> GuardedCall(const std::function<void()>& work)
{
    try {
        work();
        return std::nullopt;
    } catch (const EConfigError& error) {
        return FailureStatusText(error.Message(), true);
    } catch (const std::exception& error) {
        return FailureStatusText(QString::fromUtf8(error.what()), false);
    } catch (...) {
        return FailureStatusText(QStringLiteral("unknown error"), false);
    }
}

QString FailureStatusText(const QString& message, bool documentValue)
{
    if (documentValue) {
        return QStringLiteral("The configuration file 'config.xml' contains invalid data! ") + message;
    }
    return QStringLiteral("Error: ") + message;
}
