#pragma once

#include "alarms/alarm_rule.h"
#include "config/alarm_records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Clock;
class TAlarmList;

// The main tick's alarm step. Every record is tested against one reading of the clock before any rings. Besides
// the one-second window around an alarm's time, the check catches a moment that fell between it and the previous
// check: one skipped by a late tick, a forward change of the clock or the hour skipped when summer time starts.
// That span is [previous − 1 s, now) when the previous check was at most 60 s ago by the tick count and at most
// 2 hours ago by the wall clock, else the last 60 s; the first check after the start has none. So an alarm missed
// by a long sleep or while the program was not running does not ring later. What the test needs of each record
// (its kind and time) is read again only when something under the document's Alarm element changed.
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
    struct TRecord
    {
        TXMLAlarmInfoType alarm;
        TAlarmKind kind;
        TWallMs time;
        TXMLDaysType days; // read only when the time matches
    };

    TDueTest NextTest();
    // The readable records of the collection; the unreadable ones are left out until the collection changes.
    void ReadRecords(const TXMLAlarmType& alarms);

    const Clock& m_clock;
    std::function<TXMLAlarmType()> m_alarms;
    TAlarmList& m_list;
    struct TPrevious
    {
        std::uint32_t tick;
        TWallMs local;
    };
    std::optional<TPrevious> m_previous;
    TXMLAlarmType m_readFrom; // the collection m_records was read from, at m_revision
    std::uint64_t m_revision = 0;
    std::optional<std::uint64_t> m_stamp; // the document change stamp when m_revision was last confirmed
    std::vector<TRecord> m_records;
};
