/*
 * Turns the document's work-timer values into UTC millisecond sessions. Each local date-time in
 * days is bounds-checked and mapped to an instant through one TZoneOffsets shared by the whole
 * read, so its cached periods are reused. ReadWorkSessions walks projects and their sessions and
 * catches EConfigError separately for the title, each session and the running timer, so a damaged
 * value loses as little as possible.
 */
#include "reports/work_sessions.h"

#include "config/config_error.h"
#include "config/work_time_records.h"
#include "moment/date_time.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace {

// Dates a user can mean, as the work timer's list shows them: years 100 to 9999.
constexpr double FirstDay = -657434;
constexpr double LastDay = 2958466;

} // namespace

std::optional<std::int64_t> UtcMsOfLocalDays(double days, TZoneOffsets& offsets)
{
    // NaN fails every comparison, so isfinite is what rejects it; infinities are rejected by
    // either test.
    if (!std::isfinite(days) || days < FirstDay || days > LastDay) {
        return std::nullopt;
    }
    return offsets.UtcMsOfWall(TDateTime(days).ToQDateTimeSeconds().toMSecsSinceEpoch());
}

std::vector<TWorkSessionRecord> ReadWorkSessions(
    const TXMLConfigType& config, const Clock& clock, const QTimeZone& zone)
{
    std::vector<TWorkSessionRecord> sessions;
    // Read once, so every running session ends at the same instant.
    const std::int64_t nowMs = TDateTime(clock.UtcNow()).UnixMs();
    TZoneOffsets offsets(zone);
    for (const TXMLProjectType& project : config.WorkTime()) {
        QString title;
        try {
            title = project.Title();
        } catch (const EConfigError&) {
            continue;
        }
        for (const TXMLASessionType& session : project.WorkSessions()) {
            try {
                const std::optional<std::int64_t> start = UtcMsOfLocalDays(session.Started(), offsets);
                const std::optional<std::int64_t> end = UtcMsOfLocalDays(session.Finished(), offsets);
                if (start && end && *start <= *end) {
                    sessions.push_back(TWorkSessionRecord { title, *start, *end, false });
                }
            } catch (const EConfigError&) {
                // a damaged value costs only its session
            }
        }
        try {
            if (project.IsRunning()) {
                // A negative count is clamped to zero, giving a zero-length session; 90 seconds
                // worked gives a start of now minus 90,000 ms.
                const std::int64_t worked = std::max(0, project.TimeWorked());
                sessions.push_back(TWorkSessionRecord { title, nowMs - worked * MsPerSecond, nowMs, true });
            }
        } catch (const EConfigError&) { }
    }
    return sessions;
}
