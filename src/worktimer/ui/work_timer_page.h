#pragma once

#include "app/ui/feature_page.h"
#include "config/app_db_records.h"
#include "config/work_time_records.h"

#include <QIcon>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ActivityMonitor;
class PromptService;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QHBoxLayout;
class QPushButton;
class TAdjustPrjTimeForm;
class TLinkLabel;
class TProcessControl;
class TWorkSessionsForm;
class TWorkTimeForm;
class TWorkTimer;

// The Work Timer page: the list of timers with their running or stopped icons, the New, Edit and Delete buttons
// and the " Timing info " panel of the selected timer. It shows what the document holds and forwards the clicks;
// its dialogs are made at first use and kept.
class TWorkTimerPage : public TFeaturePage
{
    Q_OBJECT

public:
    TWorkTimerPage(TWorkTimer& timer, TProcessControl& processes, PromptService& prompts,
        std::function<TXMLAppDBType()> apps, const ActivityMonitor& activity, QWidget* parent = nullptr);
    ~TWorkTimerPage() override;

    // Rebuilds the list from the document; no row is selected afterwards.
    void FillWorkList();
    // Each row's icon from its timer's Status, while the page can be seen.
    void RefreshWorkIcons();
    // The panel from the selected timer, while the page can be seen.
    void ShowWorkPanel();
    // Whether the page can be seen: the page current and its window shown and not minimized.
    bool Seen() const;
    void UpdateWorkButtons();
    std::optional<TXMLProjectType> SelectedProject() const;

    // The editor for a new timer (" &New ", "Add a Work Timer", "Add new Work Timer"), or for the selected one.
    void NewWorkTimer();
    void EditSelected();
    void DeleteSelected();
    void StartStopSelected();
    void AdjustSelected();
    void ShowSelectedSessions();
    // A button after the others, at the right of the toolbar, for another feature's action on the timers.
    QPushButton* AddToolbarAction(
        const QString& text, const QString& hint, const QString& name, std::function<void()> action);

    QListWidget* WorkPrjLV() const { return m_workPrjLV; }
    // Made at first use.
    TWorkTimeForm& WorkTimeForm();
    TWorkSessionsForm& WorkSessionsForm();
    TAdjustPrjTimeForm& AdjustForm();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateToolbar();
    QWidget* CreateTimingInfo();
    void EnableWorkPanel(bool selected);
    void SetRowIcon(int row, bool running);

    TWorkTimer& m_timer;
    TProcessControl& m_processes;
    PromptService& m_prompts;
    std::function<TXMLAppDBType()> m_apps;
    const ActivityMonitor& m_activity; // asked when the editor is made and shown
    const QIcon m_runningIcon;
    const QIcon m_stoppedIcon;
    std::vector<TXMLProjectType> m_rowProjects; // row i shows m_rowProjects[i]
    std::vector<signed char> m_rowIcons; // -1 none yet, else the running state shown
    QHBoxLayout* m_toolbarLayout = nullptr;
    QPushButton* m_editBtn = nullptr;
    QPushButton* m_delBtn = nullptr;
    QListWidget* m_workPrjLV = nullptr;
    QGroupBox* m_timingInfo = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_sessionLabel = nullptr;
    QLabel* m_totalLabel = nullptr;
    QPushButton* m_startStopButton = nullptr;
    TLinkLabel* m_adjustLink = nullptr;
    TLinkLabel* m_sessionsLink = nullptr;
    TWorkTimeForm* m_workTimeForm = nullptr;
    TWorkSessionsForm* m_workSessionsForm = nullptr;
    TAdjustPrjTimeForm* m_adjustForm = nullptr;
};
