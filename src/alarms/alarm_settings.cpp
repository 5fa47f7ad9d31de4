/*
 * Converts between an alarm record and the dialog's TAlarmSettings, chooses the values for a new
 * alarm, and runs the checks OK needs before saving.
 */
#include "alarms/alarm_settings.h"

#include "config/alarm_records.h"
#include "config/config_error.h"

TAlarmSettings SettingsForNew(double now, const QString& defaultSound)
{
    TAlarmSettings settings;
    // Date-times count in days, so 1/24 is one hour.
    settings.time = now + 1.0 / 24;
    settings.sound = defaultSound;
    return settings;
}

TAlarmSettings LoadFromAlarm(const TXMLAlarmInfoType& alarm, const TAlarmSettings& forNew)
{
    TAlarmSettings settings = forNew;
    settings.title = alarm.Title();
    settings.sound = alarm.Sound();
    try {
        const double time = alarm.Time();
        const TAlarmKind kind = alarm.Occurence().AlarmKind();
        // All readable fields are gathered in a copy that is committed only when every read
        // succeeds. If any read throws, time, kind and days stay as forNew had them, and only
        // title and sound come from the record.
        TAlarmSettings loaded = settings;
        loaded.time = time;
        loaded.once = kind == TAlarmKind::Once;
        loaded.preset = loaded.once ? TAlarmKind::EveryDay : kind;
        // Custom starts from an empty set and takes each stored flag. A flag that throws discards
        // the whole copy.
        loaded.days = loaded.preset == TAlarmKind::Custom ? TWeekdays() : PresetDays(loaded.preset);
        if (loaded.preset == TAlarmKind::Custom) {
            const TXMLDaysType days = alarm.Occurence().Days();
            for (int day = 0; day < 7; ++day) {
                loaded.days.Set(day, days.Has(day));
            }
        }
        settings = loaded;
    } catch (const EConfigError&) { }
    return settings;
}

void SaveToAlarm(const TAlarmSettings& settings, const TXMLAlarmInfoType& alarm)
{
    alarm.SetTitle(settings.title);
    alarm.SetTime(settings.time);
    alarm.SetSound(settings.sound);
    // Kind is written as Once or as the preset, so the preset chosen alongside a once alarm is not
    // stored.
    alarm.Occurence().SetAlarmKind(settings.once ? TAlarmKind::Once : settings.preset);
    alarm.Occurence().Days().SetWeekdays(settings.days);
}

std::optional<QString> ValidateAlarm(
    const TAlarmSettings& settings, const std::function<bool(const QString&)>& fileExists)
{
    // The checks run in this order, so only the first failing one is reported.
    if (settings.title.isEmpty()) {
        return QStringLiteral("You have to enter a title!");
    }
    if (settings.sound.isEmpty()) {
        return QStringLiteral("You have to specify a sound to play when the alarm is due!");
    }
    if (!fileExists(settings.sound)) {
        return QStringLiteral("The sound file you have entered does not exist!");
    }
    return std::nullopt;
}
