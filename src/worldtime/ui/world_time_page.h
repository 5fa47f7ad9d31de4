#pragma once

#include "app/ui/feature_page.h"
#include "config/world_time_records.h"

#include <QPointer>

#include <functional>

class Clock;
class PromptService;
class QLabel;
class QPushButton;
class QTreeView;
class TMapThumbnail;
class TRegistryTimeZone;
class TWorldClockList;

// The "World Time" page: the list of world clocks with their current times, a detail box for the selected clock
// and a map thumbnail. The per-second step does nothing while the page cannot be seen, and runs at once when it
// can be seen again.
class TWorldTimePage : public TFeaturePage
{
    Q_OBJECT

public:
    // What the page's commands open; set once the editor and the map window exist.
    struct TActions
    {
        std::function<void()> newClock;
        std::function<void(const TXMLClockType& clock, const TRegistryTimeZone* zone)> editClock;
        std::function<void()> showZoneMap;
    };

    TWorldTimePage(TWorldClockList& clocks, const Clock& clock, PromptService& prompts, QWidget* parent = nullptr);

    void SetActions(TActions actions) { m_actions = std::move(actions); }

    // FillWorldClockList: rebuilds the list from the document, then refreshes it and the buttons.
    void FillWorldClockList();
    // The main tick's step: RefreshWorldClocks and ShowSelectedClock on one reading of the clock, while seen.
    void TickWorldClocks();
    // Whether the list can be seen: the page current and its window shown and not minimized.
    bool Seen() const;

    // The commands.
    void NewClock();
    void EditClock();
    void DeleteClock();

    // The selected row, or -1.
    int SelectedRow() const;

    QTreeView* WorldTimeLV() const { return m_list; }
    QPushButton* EditButton() const { return m_editButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QLabel* CpLabel() const { return m_cpLabel; }
    QLabel* TzLabel() const { return m_tzLabel; }
    QLabel* TimeLabel() const { return m_timeLabel; }
    TMapThumbnail* Thumbnail() const { return m_thumbnail; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateButtons();
    QWidget* CreateDetails();
    void UpdateClockButtons();
    void ShowSelectedClock(double utc);
    void SelectionChanged();

    TWorldClockList& m_clocks;
    const Clock& m_clock;
    PromptService& m_prompts;
    TActions m_actions;
    QTreeView* m_list = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QLabel* m_cpLabel = nullptr;
    QLabel* m_tzLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    TMapThumbnail* m_thumbnail = nullptr;
    QPointer<QWidget> m_watchedWindow;
};
