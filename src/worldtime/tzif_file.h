#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One local time type of a TZif file.
struct TTzifType
{
    int utcOffset = 0; // seconds east of UTC
    bool isDst = false;
};

// The 64-bit part of a TZif file (version 2 or later): the transition table and the footer's TZ string.
struct TTzifData
{
    std::vector<std::int64_t> times; // UTC seconds since 1970, ascending
    std::vector<std::uint8_t> typeIndex; // the type that applies from each time on
    std::vector<TTzifType> types; // at least one; the first applies before the first time
    QString footer; // may be empty: nothing is known after the last time
};

// None for a version 1 file or a malformed or truncated one.
std::optional<TTzifData> ParseTzif(const QByteArray& bytes);
