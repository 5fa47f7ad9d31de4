#pragma once

#include "alarms/alarm_rule.h"

#include <QString>

#include <functional>
#include <optional>

class TXMLAlarmInfoType;

// What the alarm dialog edits: one alarm's record in the form the dialog shows it.
struct TAlarmSettings
{
    QString title;
    double time = 0; // the shared date-time of the two pickers
    QString sound;
    bool once = true;
    TAlarmKind preset = TAlarmKind::EveryDay; // EveryDay, Workdays, Weekend or Custom
    TWeekdays days = TWeekdays::All();

    bool operator==(const TAlarmSettings&) const = default;
};

// A new alarm: once, an hour from now, the Every day preset, no title, the default sound (empty when it is
// missing).
TAlarmSettings SettingsForNew(double now, const QString& defaultSound);

// A record as the dialog shows it: a once alarm under the Every day preset, a preset with its own days (not the
// stored ones), Custom (also for an unknown Kind) with the stored days. When Time, Kind or a needed day flag is
// unreadable, those fields come from forNew, so OK writes a valid record.
TAlarmSettings LoadFromAlarm(const TXMLAlarmInfoType& alarm, const TAlarmSettings& forNew);

// Writes every field; the day flags also for a once alarm.
void SaveToAlarm(const TAlarmSettings& settings, const TXMLAlarmInfoType& alarm);

// The first check OK fails, as the message to show; nothing when the settings may be saved.
std::optional<QString> ValidateAlarm(
    const TAlarmSettings& settings, const std::function<bool(const QString&)>& fileExists);
