/*
 * Maps the frequency setting to an interval in hours and measures the age since the last recorded
 * sync in days. From these it builds the texts for the last and next sync and decides whether a
 * sync is due.
 */
#include "timesync/sync_schedule.h"

#include "config/config_error.h"
#include "config/time_sync_record.h"
#include "platform/clock.h"
#include "timesync/day_count.h"

#include <array>

namespace {

// Index 0 means manual sync; 168 hours is 7 × 24 and 744 is 31 × 24.
constexpr std::array<int, 5> IntervalHours { 0, 1, 24, 168, 744 };

} // namespace

int SyncIntervalHours(int frequency)
{
    // Any out-of-range frequency behaves like manual sync.
    if (frequency < 0 || frequency >= static_cast<int>(IntervalHours.size())) {
        return 0;
    }
    return IntervalHours[static_cast<std::size_t>(frequency)];
}

std::optional<double> ReadLastTimeSync(const TXMLTimeSyncType& settings)
{
    try {
        return settings.LastTimeSync();
    } catch (const EConfigReadError&) {
        return std::nullopt;
    }
}

double SyncAge(std::optional<double> lastTimeSync, double localNow)
{
    // With no record the age is 0; with a 24-hour interval that shows "Tomorrow" and the sync is
    // not due.
    return lastTimeSync ? localNow - *lastTimeSync : 0;
}

QString LastSyncText(double age)
{
    // An age of 1.2 days becomes -1, shown as "Yesterday".
    return DayCountText(WholeDays(-age));
}

QString NextSyncText(int intervalHours, double age)
{
    if (intervalHours == 0) {
        return QStringLiteral("Manually");
    }
    // For 168 hours at an age of 2.5 days: (168 - 60) / 24 is 4.5, truncated to 4, which shows "In
    // 4 days".
    return DayCountText(WholeDays((intervalHours - 24 * age) / 24));
}

bool SyncIsDue(int intervalHours, double age)
{
    // Due once no hours are left: a 24-hour interval at an age of 1.0 gives 0, so it is due.
    return intervalHours != 0 && intervalHours - 24 * age <= 0;
}

void RecordSyncTime(const TXMLTimeSyncType& settings, const Clock& clock)
{
    // Stores local time, the same scale as the localNow that SyncAge subtracts from.
    settings.SetLastTimeSync(clock.LocalNow());
}
