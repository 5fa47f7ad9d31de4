#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class TXMLDaysType;

// An alarm's recurrence as stored in Kind: 0 rings once, any other value on the stored weekdays.
enum class TAlarmKind
{
    Once = 0,
    EveryDay = 1,
    Workdays = 2,
    Weekend = 3,
    Custom = 4,
};

// A stored Kind as the program understands it: a value outside 0..4 counts as Custom (regular, its stored days).
TAlarmKind AlarmKindOf(int stored);

// A set of weekdays, 0 = Sunday to 6 = Saturday.
class TWeekdays
{
public:
    constexpr TWeekdays() = default;
    static constexpr TWeekdays All() { return TWeekdays(0x7f); }

    bool Has(int weekday) const { return (m_bits >> weekday & 1u) != 0; }
    void Set(int weekday, bool on)
    {
        m_bits = on ? static_cast<std::uint8_t>(m_bits | 1u << weekday)
                    : static_cast<std::uint8_t>(m_bits & ~(1u << weekday));
    }
    bool operator==(const TWeekdays&) const = default;

private:
    constexpr explicit TWeekdays(std::uint8_t bits)
        : m_bits(bits)
    { }

    std::uint8_t m_bits = 0;
};

// The days a preset stands for; Custom and Once have none of their own (an empty set).
TWeekdays PresetDays(TAlarmKind kind);

// Reads one stored day flag (0 = Sunday); throws EConfigReadError when it is unreadable.
bool ReadDayFlag(const TXMLDaysType& days, int weekday);
// Reads all seven flags; an unreadable one counts as false.
TWeekdays ReadDaysOrNone(const TXMLDaysType& days);
void WriteDays(const TXMLDaysType& days, TWeekdays set);

// Local wall time in whole milliseconds since 30 December 1899; the due rule compares in this unit, so "less than
// one second" is exact.
using TWallMs = std::int64_t;
TWallMs WallMsOf(double dateTime);
double DateTimeOfWallMs(TWallMs ms);

// When a check looks for due alarms: the moment of the test, and the span since the previous check that a late
// tick or a forward jump of the clock would otherwise skip, [from, to).
struct TDueTest
{
    TWallMs now = 0;
    std::optional<TWallMs> missedFrom; // with to = now; none on the first check after the start
};

// The moment a once alarm at time is due for, if it is due in this test: within one second of now, or inside the
// missed span.
std::optional<TWallMs> OnceDueMoment(TWallMs time, const TDueTest& test);

// The moment a regular alarm with this time of day is due for: today's moment within one second of now (the
// fractions of the day compared without wrap at midnight), or a moment inside the missed span; each only on a day
// whose flag dayFlag(weekday) gives. The flag is asked only for a day whose time matches.
std::optional<TWallMs> RegularDueMoment(TWallMs time, const TDueTest& test, const std::function<bool(int)>& dayFlag);
