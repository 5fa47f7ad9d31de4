#pragma once

#include "worldtime/registry_time_zone.h"

#include <QHash>

#include <map>
#include <memory>
#include <vector>

class TZoneSource;

// The table of time zones in the source's enumeration order; never sorted, never changed after it is built.
class TRegistryTimeZones
{
public:
    // Keeps every subkey whose "TZI" is exactly 44 bytes and whose names are text or absent; never fails.
    explicit TRegistryTimeZones(const TZoneSource& source);
    // The same, built from the source at the first question asked of the table, so that a program that shows no
    // world clock never reads the zone files. Not safe to ask from two threads until it is built.
    explicit TRegistryTimeZones(std::unique_ptr<const TZoneSource> source);
    ~TRegistryTimeZones();

    // Whether the zones have been read (always, for a table made from a source at once).
    bool Built() const { return !m_source; }
    // Whether any zone has been read, alone or with the table.
    bool AnyRead() const { return Built() || !m_readAlone.empty(); }

    int Count() const
    {
        Build();
        return static_cast<int>(m_zones.size());
    }
    // The caller keeps 0 <= index < Count().
    const TRegistryTimeZone& Items(int index) const
    {
        Build();
        return m_zones[static_cast<std::size_t>(index)];
    }

    // The first zone in table order that matches, or nullptr.
    // Exact, case-sensitive; a hash look-up. Before the table is built it reads that zone alone and keeps it, so
    // that showing a few world clocks does not read every zone; the zone kept stays valid, and equal to the table's
    // own, after the table is built.
    const TRegistryTimeZone* FindZoneByKeyName(const QString& keyName) const;
    const TRegistryTimeZone* FindZoneByDisplayName(const QString& displayName) const; // exact
    const TRegistryTimeZone* FindZoneByBiasHours(double hours) const; // Bias / 60 == hours

private:
    void Build() const
    {
        if (m_source) {
            BuildFromSource();
        }
    }
    void BuildFromSource() const;
    void Fill(const TZoneSource& source) const;

    // Until the table is built: where it comes from. The zones are filled once and never change afterwards.
    mutable std::unique_ptr<const TZoneSource> m_source;
    mutable std::vector<TRegistryTimeZone> m_zones;
    mutable QHash<QString, int> m_byKeyName; // the first zone of each key name
    // Zones read alone before the table was built, by key name; null: the source has no usable zone of that name.
    mutable std::map<QString, std::unique_ptr<const TRegistryTimeZone>> m_readAlone;
};
