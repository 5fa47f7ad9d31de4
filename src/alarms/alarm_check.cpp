#include "alarms/alarm_check.h"

#include "alarms/alarm_list.h"
#include "config/config_error.h"
#include "platform/clock.h"

#include <utility>
#include <vector>

TAlarmCheck::TAlarmCheck(const Clock& clock, std::function<TXMLAlarmType()> alarms, TAlarmList& list)
    : m_clock(clock)
    , m_alarms(std::move(alarms))
    , m_list(list)
{ }

std::optional<TWallMs> TAlarmCheck::DueMoment(const TXMLAlarmInfoType& alarm, const TDueTest& test)
{
    const TXMLOccurenceType occurence = alarm.Occurence();
    const int kind = occurence.Kind();
    const TWallMs time = WallMsOf(alarm.Time());
    if (kind == 0) {
        return OnceDueMoment(time, test);
    }
    return RegularDueMoment(time, test, [days = occurence.Days()](int weekday) { return ReadDayFlag(days, weekday); });
}

TDueTest TAlarmCheck::NextTest()
{
    const std::uint32_t tick = m_clock.TickCount();
    TDueTest test { WallMsOf(m_clock.LocalNow()), std::nullopt };
    if (m_previous) {
        // The tick count wraps; the unsigned difference is the time between the checks all the same.
        const bool recent = tick - m_previous->tick <= RecentCheckMs;
        const bool near = test.now - m_previous->local <= LongestJumpMs;
        test.missedFrom = recent && near ? m_previous->local - 1000 : test.now - MissedSpanMs;
    }
    m_previous = TPrevious { tick, test.now };
    return test;
}

void TAlarmCheck::CheckAlarms()
{
    const TDueTest test = NextTest();
    std::vector<std::pair<TXMLAlarmInfoType, TWallMs>> due;
    for (const TXMLAlarmInfoType alarm : m_alarms()) {
        try {
            if (const auto moment = DueMoment(alarm, test)) {
                due.emplace_back(alarm, *moment);
            }
        } catch (const EConfigError&) {
            // An unreadable record is skipped; the others are still tested.
        }
    }
    for (const auto& [alarm, moment] : due) {
        m_list.ShowAlarm(alarm, moment);
    }
}
