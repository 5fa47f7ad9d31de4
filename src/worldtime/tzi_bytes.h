#pragma once

#include "worldtime/time_zone_information.h"

#include <QByteArray>

#include <optional>

// The "TZI" value: Bias, StandardBias, DaylightBias (signed 32-bit), StandardDate, DaylightDate (SYSTEMTIME),
// little-endian, 44 bytes in all. The names are not part of it.
constexpr qsizetype TziSize = 44;

// The five numeric fields of a 44-byte value, or none for any other length.
std::optional<TIME_ZONE_INFORMATION> DecodeTzi(const QByteArray& bytes);

QByteArray EncodeTzi(const TIME_ZONE_INFORMATION& zoneInfo);
