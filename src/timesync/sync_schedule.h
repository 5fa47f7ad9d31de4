#pragma once

#include <QString>

#include <optional>

class Clock;
class TXMLTimeSyncType;

// The automatic synchronization schedule. An age is the local date-time now minus LastTimeSync, in days.

// Hours between automatic synchronizations for a SyncFrequency: 1 hourly, 24 daily, 168 weekly, 744 monthly
// (31 days); 0 for "Manually", and for any value outside 0 to 4.
int SyncIntervalHours(int frequency);

// LastTimeSync; nothing when it cannot be read.
std::optional<double> ReadLastTimeSync(const TXMLTimeSyncType& settings);
// The age of the last synchronization; 0 when LastTimeSync could not be read.
double SyncAge(std::optional<double> lastTimeSync, double localNow);

// "Last time synchronized:" for an age: "Never" for LastTimeSync 0, else a day count such as "Yesterday".
QString LastSyncText(double age);

// "Next time for synchronization:" for an interval and an age: "Manually" for interval 0, else a day count.
QString NextSyncText(int intervalHours, double age);

// True when an automatic synchronization is due: a schedule is set and its interval has passed.
bool SyncIsDue(int intervalHours, double age);

// What the main window does after every successful synchronization: LastTimeSync := the local date-time now,
// which the clock has just been set to.
void RecordSyncTime(const TXMLTimeSyncType& settings, const Clock& clock);
