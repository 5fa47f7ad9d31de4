/*
 * Holds the clock editor's zone choice in two forms: a row in a bias-sorted list of the zone
 * table, and a remembered key name. ChooseRow sets both. A map pick sets the key name and then
 * turns it back into a row through SyncZoneLists; StartEditClock sets only the key name and leaves
 * SyncZoneLists to the caller. Validate and StoredKeyName read only the row.
 */
#include "worldtime/zone_choice.h"

#include "worldtime/registry_time_zones.h"

#include <utility>

namespace {

// The editor's exchange sort by Bias, largest first; it fixes the order of zones with equal biases.
std::vector<const TRegistryTimeZone*> SortedByBias(const TRegistryTimeZones& zones)
{
    std::vector<const TRegistryTimeZone*> sorted;
    for (int i = 0; i < zones.Count(); ++i) {
        sorted.push_back(&zones.Items(i));
    }
    // Each position is compared with all later ones and swapped on a larger Bias. The sort is not
    // stable, so zones of equal bias end up in the order this exact loop produces; both lists
    // depend on it.
    for (std::size_t j = 0; j + 1 < sorted.size(); ++j) {
        for (std::size_t k = j + 1; k < sorted.size(); ++k) {
            if (sorted[k]->ZoneInfo().Bias > sorted[j]->ZoneInfo().Bias) {
                std::swap(sorted[j], sorted[k]);
            }
        }
    }
    return sorted;
}

} // namespace

TZoneChoice::TZoneChoice(const TRegistryTimeZones& zones)
    : m_zones(zones)
    , m_sorted(SortedByBias(zones))
{ }

QStringList TZoneChoice::DisplayNames() const
{
    QStringList names;
    for (const TRegistryTimeZone* zone : m_sorted) {
        names << zone->DisplayName();
    }
    return names;
}

QStringList TZoneChoice::KeyNames() const
{
    QStringList names;
    for (const TRegistryTimeZone* zone : m_sorted) {
        names << zone->KeyName();
    }
    return names;
}

void TZoneChoice::SyncZoneLists()
{
    for (int row = 0; row < Count(); ++row) {
        // The first match wins. With no match, m_selectedRow keeps its previous value, which may
        // be -1.
        if (m_sorted[static_cast<std::size_t>(row)]->KeyName() == m_selectedKeyName) {
            m_selectedRow = row;
            return;
        }
    }
}

void TZoneChoice::ChooseRow(int row)
{
    // A row out of range leaves both the row and the key name as they were.
    if (row < 0 || row >= Count()) {
        return;
    }
    m_selectedRow = row;
    m_selectedKeyName = m_sorted[static_cast<std::size_t>(row)]->KeyName();
}

void TZoneChoice::ChooseByMapOffset(double hours)
{
    // Nothing changes unless a zone is found.
    if (const TRegistryTimeZone* zone = m_zones.FindZoneByBiasHours(hours)) {
        m_selectedKeyName = zone->KeyName();
        SyncZoneLists();
    }
}

void TZoneChoice::StartNewClock()
{
    // The row is kept, so Validate still accepts the zone chosen last.
    m_selectedKeyName.clear();
}

void TZoneChoice::StartEditClock(const TRegistryTimeZone* zone)
{
    if (zone) {
        m_selectedKeyName = zone->KeyName();
    } else {
        m_selectedKeyName.clear();
        // Clearing the row makes Validate refuse until a zone is chosen. With a zone, the row is
        // left for SyncZoneLists to set.
        m_selectedRow = -1;
    }
}

std::optional<QString> TZoneChoice::Validate(const QString& caption) const
{
    // The zone is checked before the caption, so when both are missing only the zone message is
    // returned.
    if (m_selectedRow < 0) {
        return QStringLiteral("You have to choose a time zone!");
    }
    if (caption.isEmpty()) {
        return QStringLiteral("City/Person field can not be empty!");
    }
    return std::nullopt;
}

QString TZoneChoice::StoredKeyName() const
{
    return m_selectedRow < 0 ? QString() : m_sorted[static_cast<std::size_t>(m_selectedRow)]->KeyName();
}
