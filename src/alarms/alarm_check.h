#pragma once

#include "alarms/alarm_rule.h"
#include "config/alarm_records.h"

#include <cstdint>
#include <functional>
#include <optional>

class Clock;
class TAlarmList;

// The main tick's alarm step. Every record is tested against one reading of the clock before any rings. Besides
// the one-second window around an alarm's time, the check catches a moment that fell between it and the previous
// check: one skipped by a late tick, a forward change of the clock or the hour skipped when summer time starts.
// That span is [previous − 1 s, now) when the previous check was at most 60 s ago by the tick count and at most
// 2 hours ago by the wall clock, else the last 60 s; the first check after the start has none. So an alarm missed
// by a long sleep or while the program was not running does not ring later.
class TAlarmCheck
{
public:
    static constexpr std::uint32_t RecentCheckMs = 60000;
    static constexpr TWallMs LongestJumpMs = 2 * 3600 * 1000;
    static constexpr TWallMs MissedSpanMs = 60000;

    TAlarmCheck(const Clock& clock, std::function<TXMLAlarmType()> alarms, TAlarmList& list);

    void CheckAlarms();

    // The moment a record is due for in this test; throws EConfigError when its Time, Kind or a day flag it needs
    // is unreadable. The day flag is read only when the time matches.
    static std::optional<TWallMs> DueMoment(const TXMLAlarmInfoType& alarm, const TDueTest& test);

private:
    TDueTest NextTest();

    const Clock& m_clock;
    std::function<TXMLAlarmType()> m_alarms;
    TAlarmList& m_list;
    struct TPrevious
    {
        std::uint32_t tick;
        TWallMs local;
    };
    std::optional<TPrevious> m_previous;
};
