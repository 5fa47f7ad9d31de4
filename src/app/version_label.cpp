/*
 * Builds the About box's version text by finding the first two dots and cutting before the second.
 */
#include "app/version_label.h"

QString VersionLabel(const QString& version)
{
    const qsizetype first = version.indexOf(QLatin1Char('.'));
    // With no first dot the second search is skipped, so "7" gives "Version 7".
    const qsizetype second = first < 0 ? -1 : version.indexOf(QLatin1Char('.'), first + 1);
    return QStringLiteral("Version ") + (second < 0 ? version : version.left(second));
}
