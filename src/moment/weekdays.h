/*
 * Holds the set as the seven low bits of one byte, bit n for weekday n, so All's 0x7f is every
 * day.
 */
#pragma once

#include <cstdint>

// A set of weekdays, 0 = Sunday to 6 = Saturday (as WeekdayOf counts them).
class TWeekdays
{
public:
    constexpr TWeekdays() = default;
    static constexpr TWeekdays All() { return TWeekdays(0x7f); }

    // weekday must be 0 to 6 for the bit to stand for a day.
    constexpr bool Has(int weekday) const { return (m_bits >> weekday & 1u) != 0; }
    constexpr void Set(int weekday, bool on)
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
