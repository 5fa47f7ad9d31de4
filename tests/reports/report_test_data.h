#pragma once

#include "moment/date_time.h"
#include "reports/work_sessions.h"

#include <QDateTime>
#include <QTimeZone>

// Test helpers: Berlin has both daylight-saving changes (29 March and 25 October 2026).
inline QTimeZone Berlin()
{
    return QTimeZone("Europe/Berlin");
}

// A Berlin wall-clock reading as the instant it names, in milliseconds since 1970.
inline std::int64_t BerlinMs(const char* isoLocal)
{
    return QDateTime(QDateTime::fromString(QString::fromLatin1(isoLocal), Qt::ISODate).date(),
        QDateTime::fromString(QString::fromLatin1(isoLocal), Qt::ISODate).time(), Berlin())
        .toMSecsSinceEpoch();
}

// A wall-clock reading as the document holds it: days since 30 December 1899.
inline double LocalDays(const char* isoLocal)
{
    QDateTime wall = QDateTime::fromString(QString::fromLatin1(isoLocal), Qt::ISODate);
    wall.setTimeZone(QTimeZone::utc());
    return TDateTime::FromWallMs(wall.toMSecsSinceEpoch() + UnixEpochDay * MsPerDay).Days();
}

inline TWorkSessionRecord Session(const char* project, const char* start, const char* end, bool running = false)
{
    return TWorkSessionRecord { QString::fromUtf8(project), BerlinMs(start), BerlinMs(end), running };
}
