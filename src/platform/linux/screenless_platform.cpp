/*
 * Reads the Qt platform name from the running application, or else from the first colon-separated
 * field of QT_QPA_PLATFORM, and compares it with offscreen and minimal.
 */
#include "platform/linux/screenless_platform.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>

bool RunsWithoutScreen()
{
    QString platform;
    if (const QCoreApplication* app = QCoreApplication::instance()) {
        platform = app->property("platformName").toString();
    }
    if (platform.isEmpty()) {
        // "offscreen:fontengine=freetype" yields "offscreen".
        platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    }
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
