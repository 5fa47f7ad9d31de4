#pragma once

#include "worldtime/posix_tz.h"
#include "worldtime/tzif_file.h"

#include <cstdint>
#include <optional>
#include <vector>

// The local time type in force at an instant.
struct TOffsetState
{
    int offset = 0; // seconds east of UTC
    bool isDst = false;

    friend bool operator==(const TOffsetState&, const TOffsetState&) = default;
};

// A change of a zone's UTC offset at a UTC instant (seconds since 1970).
struct TOffsetChange
{
    std::int64_t at = 0;
    TOffsetState before;
    TOffsetState after;
};

// A zone's offsets over time as its TZif file gives them: the transition table, and after its last entry the
// footer's rule. Times are UTC seconds since 1970.
class TTzTimeline
{
public:
    explicit TTzTimeline(TTzifData data);

    // Whether the footer was readable; a file whose footer is not is still usable up to its last transition.
    bool HasFooterRule() const { return m_footer.has_value(); }
    const std::optional<TPosixTz>& FooterRule() const { return m_footer; }

    TOffsetState StateAt(std::int64_t utc) const;

    // The changes of offset with from <= at < to, in time order; changes of the daylight flag alone are left out.
    std::vector<TOffsetChange> ChangesIn(std::int64_t from, std::int64_t to) const;

private:
    struct TEvent
    {
        std::int64_t at = 0;
        TOffsetState after;
    };

    TOffsetState FooterStateAt(std::int64_t utc) const;
    std::vector<TEvent> FooterEvents(int firstYear, int lastYear) const;
    std::vector<TEvent> EventsIn(std::int64_t from, std::int64_t to) const;

    TTzifData m_data;
    std::optional<TPosixTz> m_footer;
};

// The calendar year of a UTC instant given in seconds since 1970.
int YearOfUnixTime(std::int64_t seconds);

// Seconds since 1970 at 1 January of a year, 00:00.
std::int64_t UnixTimeOfYear(int year);
