/*
 * Builds the zone table from a source's subkeys, either at once or lazily at the first question
 * that needs it. ZoneOf turns one subkey into a zone or rejects it. Fill appends every accepted
 * zone in source order and indexes the first zone of each key name. A lazy table answers key-name
 * look-ups from subkeys read alone until something needs the whole table; Build then hands the
 * source to Fill and drops it, so the table is filled once.
 */
#include "worldtime/registry_time_zones.h"

#include "worldtime/tzi_bytes.h"
#include "worldtime/zone_source.h"

#include <algorithm>
#include <optional>

namespace {

bool TextOrAbsent(const TZoneValue& value)
{
    return value.IsText() || value.IsAbsent();
}

std::optional<TRegistryTimeZone> ZoneOf(const TZoneSubkey& subkey)
{
    // A subkey is dropped, not reported, when its TZI is not bytes or any name value is neither
    // text nor absent.
    if (!subkey.Tzi.IsBytes() || !TextOrAbsent(subkey.Display) || !TextOrAbsent(subkey.Std)
        || !TextOrAbsent(subkey.Dlt)) {
        return std::nullopt;
    }
    auto info = DecodeTzi(subkey.Tzi.AsBytes());
    if (!info) {
        return std::nullopt;
    }
    // The Std and Dlt values take the place of the names in the decoded bytes, cut to 31 UTF-16
    // units.
    SetZoneName(info->StandardName, subkey.Std.AsText());
    SetZoneName(info->DaylightName, subkey.Dlt.AsText());
    return TRegistryTimeZone(
        subkey.Name, subkey.Display.AsText(), *info, subkey.YearRules, subkey.InexactYears, subkey.CheckedYears);
}

template <typename Predicate>
const TRegistryTimeZone* FindFirst(const std::vector<TRegistryTimeZone>& zones, Predicate predicate)
{
    const auto found = std::find_if(zones.begin(), zones.end(), predicate);
    return found != zones.end() ? &*found : nullptr;
}

} // namespace

TRegistryTimeZones::TRegistryTimeZones(const TZoneSource& source)
{
    Fill(source);
}

TRegistryTimeZones::TRegistryTimeZones(std::unique_ptr<const TZoneSource> source)
    : m_source(std::move(source))
{ }

TRegistryTimeZones::~TRegistryTimeZones() = default;

void TRegistryTimeZones::BuildFromSource() const
{
    // Moving the source out clears m_source before Fill runs, so Built() turns true and Build()
    // never reads the source again. The source is destroyed when this method returns.
    const std::unique_ptr<const TZoneSource> source = std::move(m_source);
    Fill(*source);
}

void TRegistryTimeZones::Fill(const TZoneSource& source) const
{
    for (const TZoneSubkey& subkey : source.Subkeys()) {
        if (auto zone = ZoneOf(subkey)) {
            // Later zones with the same key name are still stored and reachable through Items and
            // the other look-ups, but never through the key-name index.
            if (!m_byKeyName.contains(zone->KeyName())) { // the first zone of a key name wins
                m_byKeyName.insert(zone->KeyName(), static_cast<int>(m_zones.size()));
            }
            m_zones.push_back(std::move(*zone));
        }
    }
}

const TRegistryTimeZone* TRegistryTimeZones::FindZoneByKeyName(const QString& keyName) const
{
    if (m_source) {
        auto alone = m_readAlone.find(keyName);
        if (alone == m_readAlone.end()) {
            std::unique_ptr<const TRegistryTimeZone> zone;
            // When the source has no subkey of this name, null is stored, so later look-ups of
            // that name answer nullptr without reading again.
            if (std::optional<TZoneSubkey> subkey = m_source->Subkey(keyName)) {
                if (auto made = ZoneOf(*subkey)) {
                    zone = std::make_unique<const TRegistryTimeZone>(std::move(*made));
                } else {
                    // An unusable first subkey: a later one of the same name may be the table's zone.
                    Build();
                    return FindZoneByKeyName(keyName);
                }
            }
            alone = m_readAlone.emplace(keyName, std::move(zone)).first;
        }
        // Zones read alone stay owned by m_readAlone even after the table is built, so pointers
        // already handed out remain valid.
        return alone->second.get();
    }
    const auto found = m_byKeyName.constFind(keyName);
    return found != m_byKeyName.cend() ? &m_zones[static_cast<std::size_t>(*found)] : nullptr;
}

const TRegistryTimeZone* TRegistryTimeZones::FindZoneByDisplayName(const QString& displayName) const
{
    Build();
    return FindFirst(m_zones, [&](const TRegistryTimeZone& zone) { return zone.DisplayName() == displayName; });
}

const TRegistryTimeZone* TRegistryTimeZones::FindZoneByBiasHours(double hours) const
{
    Build();
    // The comparison is exact in doubles: a Bias of -330 gives -5.5, which matches a map offset of
    // -5.5 hours and nothing else.
    return FindFirst(m_zones, [&](const TRegistryTimeZone& zone) { return zone.ZoneInfo().Bias / 60.0 == hours; });
}
