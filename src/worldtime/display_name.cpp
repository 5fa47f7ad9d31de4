/*
 * Builds the "(UTC±hh:mm)" prefix from a Windows-sign bias in minutes and puts it in place of the
 * offset prefix at the front of a display name, keeping the rest of the name.
 */
#include "worldtime/display_name.h"

#include <cstdlib>

QString OffsetPrefix(int bias)
{
    const int minutes = std::abs(bias);
    // The sign is the opposite of the bias. A bias of -330 gives 330 minutes, '+', "05" and "30",
    // so "(UTC+05:30)"; a bias of 0 gives '+'.
    return QStringLiteral("(UTC%1%2:%3)")
        .arg(QChar(bias > 0 ? u'-' : u'+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString DisplayNameForBias(const QString& display, int bias)
{
    static const QString plainUtc = QStringLiteral("(UTC)");
    if (display.startsWith(plainUtc) && bias == 0) {
        return display;
    }
    QString wording = display;
    if (display.startsWith(QStringLiteral("(UTC"))) {
        const qsizetype close = display.indexOf(u')');
        wording = display.mid(close + 1).trimmed();
    }
    return OffsetPrefix(bias) + u' ' + wording;
}
