#pragma once

#include "worldtime/registry_time_zone.h"

#include <QHash>

#include <vector>

class TZoneSource;

// The table of time zones in the source's enumeration order; never sorted, never changed after it is built.
class TRegistryTimeZones
{
public:
    // Keeps every subkey whose "TZI" is exactly 44 bytes and whose names are text or absent; never fails.
    explicit TRegistryTimeZones(const TZoneSource& source);

    int Count() const { return static_cast<int>(m_zones.size()); }
    // The caller keeps 0 <= index < Count().
    const TRegistryTimeZone& Items(int index) const { return m_zones[static_cast<std::size_t>(index)]; }

    // The first zone in table order that matches, or nullptr.
    const TRegistryTimeZone* FindZoneByKeyName(const QString& keyName) const; // exact, case-sensitive; a hash look-up
    const TRegistryTimeZone* FindZoneByDisplayName(const QString& displayName) const; // exact
    const TRegistryTimeZone* FindZoneByBiasHours(double hours) const; // Bias / 60 == hours

private:
    std::vector<TRegistryTimeZone> m_zones;
    QHash<QString, int> m_byKeyName; // the first zone of each key name
};
