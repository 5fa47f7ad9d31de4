#pragma once

#include <QString>

#include <optional>
#include <vector>

// One row of the shipped table of Windows zones: the key name, the tz database zone that represents it today, the
// display name (its "(UTC...)" prefix is recomputed from the zone's offset), and the standard and daylight names.
struct TWindowsZoneRow
{
    QString keyName;
    QString zone;
    QString display;
    QString standardName;
    QString daylightName;

    friend bool operator==(const TWindowsZoneRow&, const TWindowsZoneRow&) = default;
};

// Rows of a comma-separated table with a header line; fields may be quoted ("" inside quotes is one quote).
// Lines with another number of fields are left out.
std::vector<TWindowsZoneRow> ParseWindowsZoneList(const QString& text);

// The table in a file (UTF-8), or none when the file cannot be read.
std::optional<std::vector<TWindowsZoneRow>> LoadWindowsZoneList(const QString& path);

// The table built into the program.
extern const QString ShippedWindowsZoneList;
