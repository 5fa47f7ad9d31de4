#pragma once

#include "config/config_record.h"

#include "reports/zone_offsets.h"

#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <vector>

class Clock;

// One work session of a project as instants: milliseconds since 1970 UTC, the end after or at the start.
struct TWorkSessionRecord
{
    QString project;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    bool running = false; // a running timer's current session, which ends "now"
    bool operator==(const TWorkSessionRecord&) const = default;
};

// The UTC instant of a local wall-clock reading of the document (days since 30 December 1899, rounded to the
// second as the work timer shows it) in the zone of offsets, which reads skipped and repeated times. Nothing for a
// value that is no moment (not finite, outside years 100 to 9999).
std::optional<std::int64_t> UtcMsOfLocalDays(double days, TZoneOffsets& offsets);

// Every work session of the document, project by project in list order, oldest first, and after each running
// project's finished ones its current session: the seconds counted so far up to the clock's UTC now. A session
// with an unreadable or impossible value (a start after its end) is left out; a project whose title cannot be
// read is left out whole.
std::vector<TWorkSessionRecord> ReadWorkSessions(
    const TXMLConfigType& config, const Clock& clock, const QTimeZone& zone);
