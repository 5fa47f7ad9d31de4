#pragma once

#include <QString>

#include <cstdint>

// A rule date in the layout of the Windows time-zone table: eight unsigned 16-bit fields.
struct SYSTEMTIME
{
    std::uint16_t wYear = 0; // 0: a rule for every year; otherwise a rule for that year only
    std::uint16_t wMonth = 0; // 1 to 12; 0: no rule
    std::uint16_t wDayOfWeek = 0; // 0 = Sunday to 6 = Saturday; ignored by one-year rules
    std::uint16_t wDay = 0; // every year: occurrence 1 to 4, 5 = last; one year: day of the month
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

// Room for a zone's standard or daylight name, in UTF-16 units including the terminating zero.
constexpr int ZoneNameCapacity = 32;

// A zone's offsets and daylight rules. Biases are minutes with UTC = local time + bias, so east of Greenwich
// is negative; StandardBias and DaylightBias are added to Bias in their periods.
struct TIME_ZONE_INFORMATION
{
    std::int32_t Bias = 0;
    char16_t StandardName[ZoneNameCapacity] = {};
    SYSTEMTIME StandardDate; // daylight time ends, on the local daylight clock
    std::int32_t StandardBias = 0;
    char16_t DaylightName[ZoneNameCapacity] = {};
    SYSTEMTIME DaylightDate; // daylight time begins, on the local standard clock
    std::int32_t DaylightBias = 0;

    friend bool operator==(const TIME_ZONE_INFORMATION&, const TIME_ZONE_INFORMATION&) = default;
};

// Stores a name, keeping only its first ZoneNameCapacity - 1 UTF-16 units, and zero-fills the rest.
void SetZoneName(char16_t (&target)[ZoneNameCapacity], const QString& name);

// The name stored in a name field, up to its terminating zero.
QString ZoneName(const char16_t (&name)[ZoneNameCapacity]);
