/*
 * Builds the texts that the alarm list and the ringing window show: recurrence names, a short time
 * format with the seconds removed, the separator between hours and minutes, the ringing clock
 * text, and a list row. The format helpers scan the locale's pattern themselves and skip quoted
 * literal text. Every time of day is reduced modulo one day from the wall-millisecond value.
 */
#include "alarms/alarm_texts.h"

#include "alarms/alarm_rule.h"
#include "config/alarm_records.h"
#include "config/config_error.h"

#include <QTime>

namespace {

QTime TimeOfDay(double dateTime)
{
    // % keeps the sign of a negative value. Adding one day maps, for example, -1 ms to MsPerDay -
    // 1, which is 23:59:59.999.
    std::int64_t ms = WallMsOf(dateTime) % MsPerDay;
    if (ms < 0) {
        ms += MsPerDay;
    }
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

// The position of the first unquoted occurrence of one of letters, or -1.
qsizetype FindField(const QString& format, const QString& letters, qsizetype from = 0)
{
    bool quoted = false;
    for (qsizetype i = from; i < format.size(); ++i) {
        // Apostrophes open and close literal text, as in Qt's format patterns. Two in a row toggle
        // twice and leave the state unchanged.
        if (format.at(i) == u'\'') {
            quoted = !quoted;
        } else if (!quoted && letters.contains(format.at(i))) {
            return i;
        }
    }
    return -1;
}

qsizetype RunEnd(const QString& format, qsizetype start)
{
    qsizetype end = start;
    // Returns the index just past a run of the same letter. In "HH:mm", the run starting at 3 ends
    // at 5.
    while (end < format.size() && format.at(end) == format.at(start)) {
        ++end;
    }
    return end;
}

} // namespace

QString RecurrenceText(TAlarmKind kind)
{
    switch (kind) {
    case TAlarmKind::Once:
        return QStringLiteral("Once");
    case TAlarmKind::EveryDay:
        return QStringLiteral("Every day");
    case TAlarmKind::Workdays:
        return QStringLiteral("Workdays");
    case TAlarmKind::Weekend:
        return QStringLiteral("Weekend");
    case TAlarmKind::Custom:
        break;
    }
    return QStringLiteral("Custom");
}

QString ListTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    const qsizetype seconds = FindField(format, QStringLiteral("s"));
    if (seconds < 0) {
        return format;
    }
    // Drop the seconds with the separator before them: from the end of the minutes to the end of the seconds.
    const qsizetype minutes = FindField(format, QStringLiteral("m"));
    // Traced on "HH:mm:ss": minutes start at 3 and end at 5, seconds span 6 to 8, so ":ss" is
    // removed. Without minutes before the seconds, only the seconds run itself goes.
    const qsizetype from = minutes >= 0 && minutes < seconds ? RunEnd(format, minutes) : seconds;
    format.remove(from, RunEnd(format, seconds) - from);
    return format;
}

QString ListTimeText(double dateTime, const QString& format, const QLocale& locale)
{
    return locale.toString(TimeOfDay(dateTime), format);
}

QString TimeSeparator(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    // Looks for a 12-hour or a 24-hour field.
    const qsizetype hours = FindField(format, QStringLiteral("hH"));
    if (hours < 0) {
        return QStringLiteral(":");
    }
    const qsizetype from = RunEnd(format, hours);
    const qsizetype minutes = FindField(format, QStringLiteral("m"), from);
    // For example, "h.mm AP" gives hours at 0, from = 1 and minutes at 2, so the separator is ".".
    // Adjacent fields or no minutes give an empty string, which falls back to ":".
    const QString separator = minutes < 0 ? QString() : format.mid(from, minutes - from);
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}

QString RingingTimeText(double dateTime, const QString& separator)
{
    const QTime time = TimeOfDay(dateTime);
    // QTime hours run from 0 to 23, so two zero-padded digits always suffice.
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(time.hour()) + separator + two(time.minute()) + separator + two(time.second());
}

TAlarmRow AlarmRow(const TXMLAlarmInfoType& alarm, const QString& timeFormat, const QLocale& locale)
{
    TAlarmRow row { alarm.Title(), {}, {} };
    // Both reads happen before either column is assigned, so a failing read leaves time and
    // recurrence empty while the title, read outside the try, stays.
    try {
        const double time = alarm.Time();
        const TAlarmKind kind = alarm.Occurence().AlarmKind();
        row.time = ListTimeText(time, timeFormat, locale);
        row.recurrence = RecurrenceText(kind);
    } catch (const EConfigError&) {
        row.time.clear();
    }
    return row;
}
