#pragma once

#include "reports/work_sessions.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringView>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <vector>

enum class TExportFormat
{
    Csv, // RFC 4180 with the header project,start,end,seconds
    Ics, // an RFC 5545 calendar with one event per session
    Json, // an array of {project, start, end, seconds}
    Timewarrior, // the array of intervals that `timew import` reads
};

// The format of a name given on the command line ("csv", "ics", "json", "timewarrior"); nothing for another.
std::optional<TExportFormat> ExportFormatNamed(QStringView name);

// What an export needs besides the sessions: the zone of the local times, and the instant the export is made
// (the calendar's DTSTAMP), in milliseconds since 1970 UTC.
struct TExportContext
{
    QTimeZone zone;
    std::int64_t stampMs = 0;
};

// The sessions in format, as bytes.
QByteArray ExportBytes(
    TExportFormat format, const std::vector<TWorkSessionRecord>& sessions, const TExportContext& context);

// Writes the export to device; false when it did not take all of it.
bool WriteExport(TExportFormat format, const std::vector<TWorkSessionRecord>& sessions, const TExportContext& context,
    QIODevice& device);

// An instant as local time in zone with its offset, ISO 8601: 2026-03-29T01:30:00+01:00.
QByteArray LocalIsoText(std::int64_t ms, const QTimeZone& zone);
// An instant in UTC as iCalendar and Timewarrior write it: 20260329T003000Z.
QByteArray UtcBasicText(std::int64_t ms);
// Whole seconds of a session, rounded to the nearest.
std::int64_t SessionSecondsOf(const TWorkSessionRecord& session);
