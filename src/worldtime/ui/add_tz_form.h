#pragma once

#include "config/world_time_records.h"
#include "worldtime/zone_choice.h"

#include <QDialog>

#include <functional>
#include <optional>

class PromptService;
class QComboBox;
class QLineEdit;
class TMapThumbnail;
class TRegistryTimeZone;
class TRegistryTimeZones;
class TTimeZonesForm;

// "World Clock": the clock editor, a modal dialog created once. A caption and a zone, chosen by offset, by name
// or by a click on the map; both lists are filled once, at creation.
class TAddTzForm : public QDialog
{
    Q_OBJECT

public:
    // clockStored runs after OK has stored a clock (it rebuilds the list).
    TAddTzForm(const TRegistryTimeZones& zones, TTimeZonesForm& zoneMap, PromptService& prompts,
        const QWidget& mainForm, std::function<void()> clockStored, QWidget* parent = nullptr);

    // NewClock: OK appends a Clock to worldTime. Nothing happens while the editor is showing.
    void NewClock(const TXMLWorldTimeType& worldTime);
    // EditClock: OK stores into the clock; zone is the clock's zone in the table, or none.
    void EditClock(const TXMLClockType& clock, const TRegistryTimeZone* zone);

    const TZoneChoice& Choice() const { return m_choice; }
    QLineEdit* CaptionEdit() const { return m_captionEdit; }
    QComboBox* TzCombo() const { return m_tzCombo; }
    QComboBox* TzByNameCombo() const { return m_tzByNameCombo; }
    TMapThumbnail* Thumbnail() const { return m_thumbnail; }

    // The thumbnail's click: a pick on the map, which selects the first zone of that offset.
    void PickOnMap();

protected:
    void done(int result) override;

private:
    void Open();
    void ShowChoice();
    void Store(const TXMLClockType& clock) const;

    TZoneChoice m_choice;
    TTimeZonesForm& m_zoneMap;
    PromptService& m_prompts;
    const QWidget& m_mainForm;
    std::function<void()> m_clockStored;
    QLineEdit* m_captionEdit = nullptr;
    QComboBox* m_tzCombo = nullptr;
    QComboBox* m_tzByNameCombo = nullptr;
    TMapThumbnail* m_thumbnail = nullptr;
    // Where OK stores: a new clock in this collection, or this clock.
    std::optional<TXMLWorldTimeType> m_newIn;
    std::optional<TXMLClockType> m_editing;
};
