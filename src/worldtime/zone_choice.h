#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TRegistryTimeZone;
class TRegistryTimeZones;

// The clock editor's two zone lists and the zone chosen in them. Row i of both lists is one zone: the zones sorted
// by Bias, largest first (from UTC-12 eastwards), equal biases in the order of the editor's exchange sort.
class TZoneChoice
{
public:
    explicit TZoneChoice(const TRegistryTimeZones& zones);

    // The lists' texts: display names ("Choose by Time Offset:") and key names ("Choose by Zone Name:").
    QStringList DisplayNames() const;
    QStringList KeyNames() const;
    int Count() const { return static_cast<int>(m_sorted.size()); }

    // The row selected in both lists, or -1.
    int SelectedRow() const { return m_selectedRow; }
    // The key name most recently chosen; it outlives a showing of the editor.
    const QString& SelectedKeyName() const { return m_selectedKeyName; }

    // Puts both lists on the first row whose key name is SelectedKeyName; without one they keep their row.
    void SyncZoneLists();

    // A choice in either list: that row's zone.
    void ChooseRow(int row);
    // A pick on the map, in hours with the Bias sign: the first zone of that bias in table order, if any.
    void ChooseByMapOffset(double hours);

    // Before a new clock: no key name; the lists keep the zone chosen last.
    void StartNewClock();
    // Before editing a clock: its zone, or no row at all when it has none in the table.
    void StartEditClock(const TRegistryTimeZone* zone);

    // The message that keeps the editor open, in the order they are checked, or none.
    std::optional<QString> Validate(const QString& caption) const;
    // What OK stores: the selected row's key name (empty without a row).
    QString StoredKeyName() const;

private:
    const TRegistryTimeZones& m_zones;
    std::vector<const TRegistryTimeZone*> m_sorted;
    int m_selectedRow = -1;
    QString m_selectedKeyName;
};
