/*
 * Builds the UTC offsets of one UTC year as pieces, either from the tz database timeline or from a
 * Windows rule, and measures how long two such profiles differ. Both builders start from
 * EmptyProfile, which fixes begin and end in milliseconds. They then feed pieces in time order
 * through Append, which clips each piece to the year and lets a later piece replace an earlier
 * one. Disagreement cuts the year at every piece start of either profile and compares the two
 * offsets on each stretch.
 */
#include "worldtime/offset_profile.h"

#include "moment/calendar.h"
#include "worldtime/transition_time.h"
#include "worldtime/tz_timeline.h"

#include <algorithm>

namespace {

TOffsetProfile EmptyProfile(int year)
{
    TOffsetProfile profile;
    profile.begin = UnixTimeOfYear(year) * MsPerSecond;
    profile.end = UnixTimeOfYear(year + 1) * MsPerSecond;
    return profile;
}

// Appends a piece, clipped to the year; a piece that starts at or before the last one's start replaces it.
void Append(TOffsetProfile& profile, std::int64_t from, int offset)
{
    from = std::max(from, profile.begin);
    if (from >= profile.end) {
        return;
    }
    // A piece starting at the same moment as the last one replaces it. This happens when a change
    // falls exactly on begin and overrides the offset carried in from the year before.
    while (!profile.pieces.empty() && profile.pieces.back().from >= from) {
        profile.pieces.pop_back();
    }
    profile.pieces.push_back({ from, offset });
}

} // namespace

int TOffsetProfile::OffsetAt(std::int64_t ms) const
{
    const auto next = std::upper_bound(
        pieces.begin(), pieces.end(), ms, [](std::int64_t t, const TOffsetPiece& piece) { return t < piece.from; });
    // upper_bound finds the first piece that starts after ms, so the piece before it is the one in
    // force. A time before the first piece takes the first piece's offset. The code needs at least
    // one piece.
    return next == pieces.begin() ? pieces.front().offset : std::prev(next)->offset;
}

TOffsetProfile DatabaseProfile(const TTzTimeline& timeline, int year)
{
    TOffsetProfile profile = EmptyProfile(year);
    const std::int64_t from = UnixTimeOfYear(year);
    // The state one second before the year, which is in force at the year's start until the first
    // change.
    Append(profile, profile.begin, timeline.StateAt(from - 1).offset);
    for (const TOffsetChange& change : timeline.ChangesIn(from, UnixTimeOfYear(year + 1))) {
        Append(profile, change.at * MsPerSecond, change.after.offset);
    }
    return profile;
}

TOffsetProfile RuleProfile(const TIME_ZONE_INFORMATION& rule, int year)
{
    TOffsetProfile profile = EmptyProfile(year);
    const auto period = DaylightRule(rule, year);
    if (!period) {
        // Without a daylight period the zone has one offset all year. Bias is in minutes with the
        // Windows sign, so a Bias of -60 becomes 3600 seconds east.
        Append(profile, profile.begin, -rule.Bias * 60);
        return profile;
    }
    const int standardOffset = -period->StdOffset * 60;
    const int daylightOffset = -period->DltOffset * 60;
    const std::int64_t start = period->StartUtcMs();
    const std::int64_t end = period->EndUtcMs();
    // When daylight time starts before it ends in UTC, the year begins in standard time.
    // Otherwise, for example with a start in October and an end in April, the year begins in
    // daylight time, switches to standard at end and back to daylight at start.
    const bool inside = start < end;
    Append(profile, profile.begin, inside ? standardOffset : daylightOffset);
    Append(profile, inside ? start : end, inside ? daylightOffset : standardOffset);
    Append(profile, inside ? end : start, inside ? standardOffset : daylightOffset);
    return profile;
}

std::int64_t Disagreement(const TOffsetProfile& a, const TOffsetProfile& b)
{
    std::vector<std::int64_t> cuts;
    // Between two consecutive cuts neither profile changes, so comparing the offsets at a
    // stretch's start settles the whole stretch. A duplicated cut makes a stretch of zero length
    // that adds nothing. a.end closes the last stretch, so both profiles must cover the same year.
    for (const auto* profile : { &a, &b }) {
        for (const TOffsetPiece& piece : profile->pieces) {
            cuts.push_back(piece.from);
        }
    }
    cuts.push_back(a.end);
    std::sort(cuts.begin(), cuts.end());
    std::int64_t total = 0;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (a.OffsetAt(cuts[i]) != b.OffsetAt(cuts[i])) {
            total += cuts[i + 1] - cuts[i];
        }
    }
    return total;
}
