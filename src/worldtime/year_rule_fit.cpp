/*
 * Finds, year by year, rules in the Windows form that reproduce a zone's tz database offsets where
 * the zone's fixed rule does not. For each year of the span, FitYearRules scores the fixed rule's
 * offset profile against the database profile. When they disagree, it builds candidate rules from
 * that year's database changes through TRuleMaker, AddSingleChange and AddInterval, scores each
 * candidate the same way and keeps the closest. Candidates carry the fixed rule's names and
 * one-year dates made by OneYearDate.
 */
#include "worldtime/year_rule_fit.h"

#include "moment/calendar.h"
#include "worldtime/offset_profile.h"
#include "worldtime/tz_timeline.h"

#include <cmath>

namespace {

// A one-year date from a moment on a local clock, in milliseconds since 1970.
SYSTEMTIME OneYearDate(std::int64_t localMs)
{
    // Floor division, so moments before 1970 land on the previous day: -1 ms gives day -1 and
    // msOfDay 86399999, which is 23:59:59.999.
    const std::int64_t unixDay = localMs >= 0 ? localMs / MsPerDay : -((-localMs + MsPerDay - 1) / MsPerDay);
    const std::int64_t dayNumber = unixDay + UnixEpochDay;
    const auto msOfDay = static_cast<int>(localMs - unixDay * MsPerDay);
    const TCivilDate date = CivilDate(dayNumber);
    SYSTEMTIME time;
    time.wYear = static_cast<std::uint16_t>(date.Year);
    time.wMonth = static_cast<std::uint16_t>(date.Month);
    time.wDay = static_cast<std::uint16_t>(date.Day);
    time.wDayOfWeek = static_cast<std::uint16_t>(WeekdayOf(dayNumber));
    time.wHour = static_cast<std::uint16_t>(msOfDay / 3600000);
    time.wMinute = static_cast<std::uint16_t>(msOfDay / 60000 % 60);
    time.wSecond = static_cast<std::uint16_t>(msOfDay / 1000 % 60);
    time.wMilliseconds = static_cast<std::uint16_t>(msOfDay % 1000);
    return time;
}

// Builds rules that share the fixed rule's names.
class TRuleMaker
{
public:
    TRuleMaker(const TIME_ZONE_INFORMATION& fixedRule, int year)
        : m_fixed(fixedRule)
        , m_year(year)
    { }

    // Besides the names only Bias is set, with the sign flipped to minutes west of UTC: +3600 s
    // gives Bias -60.
    TIME_ZONE_INFORMATION Constant(int offset) const
    {
        TIME_ZONE_INFORMATION rule = Named();
        rule.Bias = -Minutes(offset);
        return rule;
    }

    // Offsets in seconds east of UTC; the dates on their local clocks.
    TIME_ZONE_INFORMATION Daylight(int standardOffset, int daylightOffset, SYSTEMTIME start, SYSTEMTIME end) const
    {
        TIME_ZONE_INFORMATION rule = Named();
        rule.Bias = -Minutes(standardOffset);
        // With standard +3600 s and daylight +7200 s this gives Bias -60 and DaylightBias -60.
        rule.DaylightBias = -Minutes(daylightOffset - standardOffset);
        rule.DaylightDate = start;
        rule.StandardDate = end;
        return rule;
    }

    // The local date of a UTC instant (seconds) on a clock with the given offset.
    static SYSTEMTIME On(std::int64_t utc, int offset) { return OneYearDate((utc + offset) * MsPerSecond); }
    SYSTEMTIME YearStart() const { return OneYearDate(UnixTimeOfYear(m_year) * MsPerSecond); }
    SYSTEMTIME YearEnd() const { return OneYearDate(UnixTimeOfYear(m_year + 1) * MsPerSecond - 1); }

private:
    // Rounds to whole minutes: 5400 s gives 90, and 3599 s gives 60.
    static int Minutes(int seconds) { return static_cast<int>(std::lround(seconds / 60.0)); }

    TIME_ZONE_INFORMATION Named() const
    {
        TIME_ZONE_INFORMATION rule;
        // Only the names come from the fixed rule; the callers set offsets and dates.
        std::copy(std::begin(m_fixed.StandardName), std::end(m_fixed.StandardName), rule.StandardName);
        std::copy(std::begin(m_fixed.DaylightName), std::end(m_fixed.DaylightName), rule.DaylightName);
        return rule;
    }

    const TIME_ZONE_INFORMATION& m_fixed;
    int m_year;
};

// One change that the rule makes, from the clock before it to the clock after it, the other end of the daylight
// period lying at a turn of the year. Four ways, so that one holds whichever side of Greenwich the zone lies on.
void AddSingleChange(std::vector<TIME_ZONE_INFORMATION>& out, const TRuleMaker& make, const TOffsetChange& change)
{
    const int before = change.before.offset;
    const int after = change.after.offset;
    // The change is dated on the clock in force before it.
    const SYSTEMTIME at = TRuleMaker::On(change.at, before);
    const TIME_ZONE_INFORMATION afterIsDaylight[]
        = { make.Daylight(before, after, at, make.YearEnd()), make.Daylight(before, after, at, make.YearStart()) };
    const TIME_ZONE_INFORMATION beforeIsDaylight[]
        = { make.Daylight(after, before, make.YearEnd(), at), make.Daylight(after, before, make.YearStart(), at) };
    // The after side counts as daylight unless only the before side is flagged as DST. The
    // matching group is added first, and FitYearRules replaces its best only on a strictly smaller
    // miss, so on a tie that group wins.
    const bool daylightAfter = change.after.isDst || !change.before.isDst;
    for (const auto* group :
        { daylightAfter ? afterIsDaylight : beforeIsDaylight, daylightAfter ? beforeIsDaylight : afterIsDaylight }) {
        out.insert(out.end(), group, group + 2);
    }
}

// A stretch [first.at, last.at) at first.after, on a base offset around it.
void AddInterval(std::vector<TIME_ZONE_INFORMATION>& out, const TRuleMaker& make, const TOffsetChange& first,
    const TOffsetChange& last, int base)
{
    // inner is the offset inside the stretch; base is the offset before first and after last.
    const int inner = first.after.offset;
    const TIME_ZONE_INFORMATION innerIsDaylight
        = make.Daylight(base, inner, TRuleMaker::On(first.at, base), TRuleMaker::On(last.at, inner));
    const TIME_ZONE_INFORMATION baseIsDaylight
        = make.Daylight(inner, base, TRuleMaker::On(last.at, inner), TRuleMaker::On(first.at, base));
    // Both assignments of the daylight role are offered, and the one that matches
    // first.after.isDst is offered first.
    out.push_back(first.after.isDst ? innerIsDaylight : baseIsDaylight);
    out.push_back(first.after.isDst ? baseIsDaylight : innerIsDaylight);
}

std::vector<TIME_ZONE_INFORMATION> Candidates(
    const TRuleMaker& make, const std::vector<TOffsetChange>& changes, int firstOffset)
{
    // The opening offset comes from the database profile's first piece, so a year without changes
    // still gets a constant candidate at its actual offset.
    std::vector<TIME_ZONE_INFORMATION> out { make.Constant(firstOffset) };
    for (const TOffsetChange& change : changes) {
        out.push_back(make.Constant(change.after.offset));
    }
    for (const TOffsetChange& change : changes) {
        AddSingleChange(out, make, change);
    }
    // Each pair of changes, earlier and later, gives an interval. When the later change returns to
    // the earlier one's before-offset, one base suffices; otherwise both surrounding offsets are
    // tried. Two changes that return give 1 + 2 constants, 8 single-change and 2 interval
    // candidates, 13 in all.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        for (std::size_t j = i + 1; j < changes.size(); ++j) {
            AddInterval(out, make, changes[i], changes[j], changes[i].before.offset);
            if (changes[j].after.offset != changes[i].before.offset) {
                AddInterval(out, make, changes[i], changes[j], changes[j].after.offset);
            }
        }
    }
    return out;
}

} // namespace

TYearRuleFit FitYearRules(const TIME_ZONE_INFORMATION& fixedRule, const TTzTimeline& timeline, TYearSpan years)
{
    TYearRuleFit fit;
    for (int year = years.First; year <= years.Last; ++year) {
        const TOffsetProfile truth = DatabaseProfile(timeline, year);
        // The fixed rule's own miss is the bar to beat, and a year within tolerance needs no rule
        // of its own.
        std::int64_t bestMiss = Disagreement(RuleProfile(fixedRule, year), truth);
        if (bestMiss <= AgreementToleranceMs) {
            continue;
        }
        // The changes run from the start of this year to the start of the next, in Unix seconds.
        const auto changes = timeline.ChangesIn(UnixTimeOfYear(year), UnixTimeOfYear(year + 1));
        const TIME_ZONE_INFORMATION* best = nullptr;
        // candidates lives until the end of this pass of the loop, so best still points to a live
        // element when it is read below.
        const auto candidates = Candidates(TRuleMaker(fixedRule, year), changes, truth.pieces.front().offset);
        for (const TIME_ZONE_INFORMATION& candidate : candidates) {
            const std::int64_t miss = Disagreement(RuleProfile(candidate, year), truth);
            // Strictly smaller, so a candidate that only ties the fixed rule is not stored, and
            // among equal candidates the earliest wins.
            if (miss < bestMiss) {
                best = &candidate;
                bestMiss = miss;
            }
        }
        // Without a better candidate the year gets no entry and keeps the fixed rule.
        if (best) {
            fit.rules.push_back({ year, *best });
        }
        // A year is listed as inexact whether or not a candidate was stored for it.
        if (bestMiss > AgreementToleranceMs) {
            fit.inexactYears.push_back(year);
        }
    }
    return fit;
}
