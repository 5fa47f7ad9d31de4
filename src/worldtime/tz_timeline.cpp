/*
 * Answers which UTC offset a zone has at an instant and where it changes, from a TZif transition
 * table and, past the table's last time, the footer's POSIX rule. Where the table reaches it wins,
 * so footer events at or before its last time are dropped. Footer events are built year by year
 * and shifted from the rule's local clocks to UTC.
 */
#include "worldtime/tz_timeline.h"

#include "moment/calendar.h"

#include <algorithm>

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Rounds toward negative infinity: FloorDiv(-1, 86400) gives -1, not 0, so the last second of
    // 1969 falls on day -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

int YearOfUnixTime(std::int64_t seconds)
{
    return YearOf(static_cast<double>(FloorDiv(seconds, SecondsPerDay)) + UnixEpochDay);
}

std::int64_t UnixTimeOfYear(int year)
{
    return (DayNumber(year, 1, 1) - UnixEpochDay) * SecondsPerDay;
}

// m_footer is parsed from m_data.footer, which works because m_data is declared, and so
// initialised, before m_footer.
TTzTimeline::TTzTimeline(TTzifData data)
    : m_data(std::move(data))
    , m_footer(ParsePosixTz(m_data.footer))
{ }

TOffsetState TTzTimeline::StateAt(std::int64_t utc) const
{
    const auto& times = m_data.times;
    // An instant equal to the last table time still uses the table; with no footer, later instants
    // keep the last entry's type.
    const bool afterTable = times.empty() || utc > times.back();
    if (afterTable && m_footer) {
        return FooterStateAt(utc);
    }
    const auto next = std::upper_bound(times.begin(), times.end(), utc);
    if (next == times.begin()) {
        const TTzifType& first = m_data.types.front();
        return { first.utcOffset, first.isDst };
    }
    const TTzifType& type = m_data.types[m_data.typeIndex[static_cast<std::size_t>(next - times.begin() - 1)]];
    return { type.utcOffset, type.isDst };
}

std::vector<TOffsetChange> TTzTimeline::ChangesIn(std::int64_t from, std::int64_t to) const
{
    std::vector<TOffsetChange> changes;
    // The state just before from is the baseline, so a change exactly at from is reported.
    TOffsetState state = StateAt(from - 1);
    for (const TEvent& event : EventsIn(from, to)) {
        if (event.after.offset != state.offset) {
            changes.push_back({ event.at, state, event.after });
        }
        state = event.after;
    }
    return changes;
}

TOffsetState TTzTimeline::FooterStateAt(std::int64_t utc) const
{
    const TPosixTz& rule = *m_footer;
    if (!rule.hasDst) {
        return { rule.stdOffset, false };
    }
    const int year = YearOfUnixTime(utc);
    TOffsetState state { rule.stdOffset, false };
    // Starting a year early covers an instant in early January still under the previous year's
    // daylight period; events are sorted, so the last one not after utc wins.
    for (const TEvent& event : FooterEvents(year - 1, year + 1)) {
        if (event.at <= utc) {
            state = event.after;
        }
    }
    return state;
}

std::vector<TTzTimeline::TEvent> TTzTimeline::FooterEvents(int firstYear, int lastYear) const
{
    const TPosixTz& rule = *m_footer;
    std::vector<TEvent> events;
    if (!rule.hasDst) {
        return events;
    }
    for (int year = firstYear; year <= lastYear; ++year) {
        // Local 02:00 at an offset of +3600 is 01:00 UTC.
        events.push_back({ LocalRuleMoment(rule.start, year) - rule.stdOffset, { rule.dstOffset, true } });
        events.push_back({ LocalRuleMoment(rule.end, year) - rule.dstOffset, { rule.stdOffset, false } });
    }
    std::sort(events.begin(), events.end(), [](const TEvent& a, const TEvent& b) { return a.at < b.at; });
    return events;
}

std::vector<TTzTimeline::TEvent> TTzTimeline::EventsIn(std::int64_t from, std::int64_t to) const
{
    std::vector<TEvent> events;
    const auto& times = m_data.times;
    const auto first = std::lower_bound(times.begin(), times.end(), from);
    for (auto at = first; at != times.end() && *at < to; ++at) {
        const TTzifType& type = m_data.types[m_data.typeIndex[static_cast<std::size_t>(at - times.begin())]];
        events.push_back({ *at, { type.utcOffset, type.isDst } });
    }
    if (!m_footer) {
        return events;
    }
    const std::int64_t tableEnd = times.empty() ? from - 1 : times.back();
    for (const TEvent& event : FooterEvents(YearOfUnixTime(from) - 1, YearOfUnixTime(to) + 1)) {
        if (event.at > tableEnd && event.at >= from && event.at < to) {
            events.push_back(event);
        }
    }
    return events;
}
