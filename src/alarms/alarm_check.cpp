/*
 * Runs the tick's alarm check. NextTest takes one clock reading into a due test, adding the missed
 * span once there was an earlier check. The cached records are read again only when the document's
 * change stamp has moved and either the Alarm collection or its revision differs. The same rule in
 * DueMomentOf serves both the cached records and the static DueMoment. Due alarms are collected
 * first and passed to the list afterwards.
 */
#include "alarms/alarm_check.h"

#include "alarms/alarm_list.h"
#include "config/config_error.h"
#include "platform/clock.h"

#include <utility>
#include <vector>

namespace {

std::optional<TWallMs> DueMomentOf(TAlarmKind kind, TWallMs time, const TXMLDaysType& days, const TDueTest& test)
{
    if (kind == TAlarmKind::Once) {
        return OnceDueMoment(time, test);
    }
    // The weekday test is passed as a lambda, so the day flags are read only if RegularDueMoment
    // calls it.
    return RegularDueMoment(time, test, [&days](int weekday) { return days.Has(weekday); });
}

} // namespace

TAlarmCheck::TAlarmCheck(const Clock& clock, std::function<TXMLAlarmType()> alarms, TAlarmList& list)
    : m_clock(clock)
    , m_alarms(std::move(alarms))
    , m_list(list)
{ }

std::optional<TWallMs> TAlarmCheck::DueMoment(const TXMLAlarmInfoType& alarm, const TDueTest& test)
{
    const TXMLOccurenceType occurence = alarm.Occurence();
    const TAlarmKind kind = occurence.AlarmKind();
    const TWallMs time = WallMsOf(alarm.Time());
    return DueMomentOf(kind, time, occurence.Days(), test);
}

void TAlarmCheck::ReadRecords(const TXMLAlarmType& alarms)
{
    m_records.clear();
    for (const TXMLAlarmInfoType alarm : alarms) {
        try {
            const TXMLOccurenceType occurence = alarm.Occurence();
            const TAlarmKind kind = occurence.AlarmKind();
            const TWallMs time = WallMsOf(alarm.Time());
            m_records.push_back({ alarm, kind, time, occurence.Days() });
        } catch (const EConfigError&) {
            // An unreadable record is skipped; the others are still tested.
        }
    }
    // Read last: reading adds the children a record lacks, which is a change.
    m_readFrom = alarms;
    m_revision = alarms.SectionRevision();
}

TDueTest TAlarmCheck::NextTest()
{
    const std::uint32_t tick = m_clock.TickCount();
    TDueTest test { WallMsOf(m_clock.LocalNow()), std::nullopt };
    if (m_previous) {
        // The tick count wraps; the unsigned difference is the time between the checks all the same.
        const bool recent = tick - m_previous->tick <= RecentCheckMs;
        const bool near = test.now - m_previous->local <= LongestJumpMs;
        // For example, with the previous check at 10:00:00.000 and this one at 10:00:01.200,
        // within the tick limit, missedFrom is 09:59:59.000. If the tick count shows 90 s have
        // passed, missedFrom is instead now − 60 s.
        test.missedFrom = recent && near ? m_previous->local - 1000 : test.now - MissedSpanMs;
    }
    // The reading is stored even when the span was not trusted, so the next check measures from
    // this one.
    m_previous = TPrevious { tick, test.now };
    return test;
}

void TAlarmCheck::CheckAlarms()
{
    const TDueTest test = NextTest();
    // The change stamp is the cheap gate; the collection and its revision are compared only when
    // something in the document has changed.
    if (m_stamp != TXMLNode::ChangeStamp()) {
        const TXMLAlarmType alarms = m_alarms();
        if (!(alarms == m_readFrom) || alarms.SectionRevision() != m_revision) {
            ReadRecords(alarms);
        }
        // Taken after ReadRecords, so the children that reading adds do not force another read on
        // the next tick.
        m_stamp = TXMLNode::ChangeStamp();
    }
    std::vector<std::pair<TXMLAlarmInfoType, TWallMs>> due;
    for (const TRecord& record : m_records) {
        try {
            if (const auto moment = DueMomentOf(record.kind, record.time, record.days, test)) {
                due.emplace_back(record.alarm, *moment);
            }
        } catch (const EConfigError&) {
            // A day flag that cannot be read skips its record only.
        }
    }
    // Shown only after every record has been tested, so the list's work cannot alter this pass's
    // tests.
    for (const auto& [alarm, moment] : due) {
        m_list.ShowAlarm(alarm, moment);
    }
}
