/*
 * Decides whether an alarm is due in a check, and for which moment, using whole milliseconds of
 * local wall time so that splitting a value into day and time of day is exact integer arithmetic.
 * Once alarms compare their full moment. Regular alarms compare only the time of day and then ask
 * a weekday flag for the matching day. Both accept a match within one second of now, or a moment
 * inside the missed span [missedFrom, now).
 */
#include "alarms/alarm_rule.h"

#include "config/alarm_records.h"
#include "config/config_error.h"
#include "moment/calendar.h"

#include <cstdlib>

namespace {

TWallMs FloorDiv(TWallMs a, TWallMs b)
{
    const TWallMs q = a / b;
    // Integer division truncates toward zero, and this rounds down instead. For example, -1 /
    // MsPerDay gives q = 0 with a nonzero remainder and mixed signs, so the result is -1 and
    // moments before the epoch fall on the previous day.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

TWallMs DayOf(TWallMs ms)
{
    return FloorDiv(ms, MsPerDay);
}

TWallMs TimeOfDay(TWallMs ms)
{
    // Because DayOf floors, the result is always in [0, MsPerDay), even for negative input.
    return ms - DayOf(ms) * MsPerDay;
}

bool WithinOneSecond(TWallMs a, TWallMs b)
{
    return std::llabs(a - b) < MsPerSecond;
}

} // namespace

TWeekdays PresetDays(TAlarmKind kind)
{
    TWeekdays days;
    switch (kind) {
    case TAlarmKind::EveryDay:
        return TWeekdays::All();
    case TAlarmKind::Workdays:
        // Days 1 to 5; Weekend takes 0 and 6, the numbering in which 0 is Sunday.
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

TWeekdays ReadDaysOrNone(const TXMLDaysType& days)
{
    TWeekdays set;
    for (int day = 0; day < 7; ++day) {
        // Each flag is read in its own try, so one unreadable flag clears only that day and keeps
        // the others.
        try {
            set.Set(day, days.Has(day));
        } catch (const EConfigError&) {
            set.Set(day, false);
        }
    }
    return set;
}

std::optional<TWallMs> OnceDueMoment(TWallMs time, const TDueTest& test)
{
    if (WithinOneSecond(test.now, time)) {
        return time;
    }
    // The span is half-open, so time == now is not counted here; the one-second test above covers
    // that case.
    if (test.missedFrom && *test.missedFrom <= time && time < test.now) {
        return time;
    }
    return std::nullopt;
}

std::optional<TWallMs> RegularDueMoment(TWallMs time, const TDueTest& test, const std::function<bool(int)>& dayFlag)
{
    const TWallMs timeOfDay = TimeOfDay(time);
    const TWallMs today = DayOf(test.now);
    // Only today's moment is tried here, whatever date the stored time carries. 23:59:59.800
    // against 00:00:00.100 differs by nearly a day, so it does not match.
    if (WithinOneSecond(TimeOfDay(test.now), timeOfDay) && dayFlag(WeekdayOf(today))) {
        return today * MsPerDay + timeOfDay;
    }
    // With no span, or an empty or backward one after the clock was set back, only the near-now
    // match above can apply.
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
