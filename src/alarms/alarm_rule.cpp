#include "alarms/alarm_rule.h"

#include "config/alarm_records.h"
#include "config/config_error.h"
#include "worldtime/calendar.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr TWallMs MsPerDay = 86400000;
constexpr TWallMs MsPerSecond = 1000;

TWallMs FloorDiv(TWallMs a, TWallMs b)
{
    const TWallMs q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

TWallMs DayOf(TWallMs ms)
{
    return FloorDiv(ms, MsPerDay);
}

TWallMs TimeOfDay(TWallMs ms)
{
    return ms - DayOf(ms) * MsPerDay;
}

bool WithinOneSecond(TWallMs a, TWallMs b)
{
    return std::llabs(a - b) < MsPerSecond;
}

int Flag(const TXMLDaysType& days, int weekday)
{
    switch (weekday) {
    case 0:
        return days.Sunday();
    case 1:
        return days.Monday();
    case 2:
        return days.Tuesday();
    case 3:
        return days.Wednesday();
    case 4:
        return days.Thursday();
    case 5:
        return days.Friday();
    default:
        return days.Saturday();
    }
}

} // namespace

TAlarmKind AlarmKindOf(int stored)
{
    return stored >= 0 && stored <= 4 ? static_cast<TAlarmKind>(stored) : TAlarmKind::Custom;
}

TWeekdays PresetDays(TAlarmKind kind)
{
    TWeekdays days;
    switch (kind) {
    case TAlarmKind::EveryDay:
        return TWeekdays::All();
    case TAlarmKind::Workdays:
        for (int day = 1; day <= 5; ++day) {
            days.Set(day, true);
        }
        return days;
    case TAlarmKind::Weekend:
        days.Set(0, true);
        days.Set(6, true);
        return days;
    default:
        return days;
    }
}

bool ReadDayFlag(const TXMLDaysType& days, int weekday)
{
    return Flag(days, weekday) != 0;
}

TWeekdays ReadDaysOrNone(const TXMLDaysType& days)
{
    TWeekdays set;
    for (int day = 0; day < 7; ++day) {
        try {
            set.Set(day, ReadDayFlag(days, day));
        } catch (const EConfigError&) {
            set.Set(day, false);
        }
    }
    return set;
}

void WriteDays(const TXMLDaysType& days, TWeekdays set)
{
    days.SetSunday(set.Has(0) ? 1 : 0);
    days.SetMonday(set.Has(1) ? 1 : 0);
    days.SetTuesday(set.Has(2) ? 1 : 0);
    days.SetWednesday(set.Has(3) ? 1 : 0);
    days.SetThursday(set.Has(4) ? 1 : 0);
    days.SetFriday(set.Has(5) ? 1 : 0);
    days.SetSaturday(set.Has(6) ? 1 : 0);
}

TWallMs WallMsOf(double dateTime)
{
    return std::llround(dateTime * MillisecondsPerDay);
}

double DateTimeOfWallMs(TWallMs ms)
{
    return static_cast<double>(ms) / MillisecondsPerDay;
}

std::optional<TWallMs> OnceDueMoment(TWallMs time, const TDueTest& test)
{
    if (WithinOneSecond(test.now, time)) {
        return time;
    }
    if (test.missedFrom && *test.missedFrom <= time && time < test.now) {
        return time;
    }
    return std::nullopt;
}

std::optional<TWallMs> RegularDueMoment(TWallMs time, const TDueTest& test, const std::function<bool(int)>& dayFlag)
{
    const TWallMs timeOfDay = TimeOfDay(time);
    const TWallMs today = DayOf(test.now);
    if (WithinOneSecond(TimeOfDay(test.now), timeOfDay) && dayFlag(WeekdayOf(today))) {
        return today * MsPerDay + timeOfDay;
    }
    if (!test.missedFrom || *test.missedFrom >= test.now) {
        return std::nullopt;
    }
    // The span is at most about two hours, so it touches at most two days; the latest moment wins.
    for (TWallMs day = today; day >= DayOf(*test.missedFrom); --day) {
        const TWallMs moment = day * MsPerDay + timeOfDay;
        if (*test.missedFrom <= moment && moment < test.now && dayFlag(WeekdayOf(day))) {
            return moment;
        }
    }
    return std::nullopt;
}
