#pragma once

#include "app/ui/feature_page.h"
#include "config/world_time_records.h"
#include "widgets/clock_label.h"

#include <cstdint>
#include <functional>

class Clock;
class PromptService;
class QLabel;
class QPushButton;
class QTableView;
class TMapThumbnail;
class TRegistryTimeZone;
class TWorldClockList;

// The "World Time" page: the list of world clocks with their current times, a detail box for the selected clock
// and a map thumbnail. Its clocks are redrawn by its page task, just after each second begins, while the page can
// be seen, and at once when it is shown.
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

    // FillWorldClockList: rebuilds the list from the document, then its times (while the page is visible) and the
    // buttons.
    void FillWorldClockList();
    // The page task: the list's time cells and the selected clock, on one reading of the clock.
    void RefreshWorldClocks();
    // Milliseconds until the clocks next show new texts: when the next second of UTC begins (1 to 1000).
    std::uint32_t NextRefreshDelay() const;

    std::vector<TPageTask> Tasks() override;

    // The commands.
    void NewClock();
    void EditClock();
    void DeleteClock();

    // The selected row, or -1.
    int SelectedRow() const;

    QTableView* WorldTimeLV() const { return m_list; }
    QPushButton* EditButton() const { return m_editButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QLabel* CpLabel() const { return m_cpLabel; }
    QLabel* TzLabel() const { return m_tzLabel; }
    QLabel* TimeLabel() const { return m_timeLabel; }
    TMapThumbnail* Thumbnail() const { return m_thumbnail; }

protected:
    void showEvent(QShowEvent* event) override;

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
    QTableView* m_list = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QLabel* m_cpLabel = nullptr;
    QLabel* m_tzLabel = nullptr;
    TClockLabel* m_timeLabel = nullptr;
    TMapThumbnail* m_thumbnail = nullptr;
};
