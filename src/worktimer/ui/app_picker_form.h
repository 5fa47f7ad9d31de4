#pragma once

#include "config/app_db_records.h"
#include "worktimer/ui/dialog_frame.h"

#include <functional>
#include <optional>

class QListWidget;
class QPushButton;
class TProcessControl;

// "App Picker": a name from the running programs or from the predefined applications.
class TPPickForm : public TWorkDialog
{
    Q_OBJECT

public:
    enum class Mode
    {
        RunningPrograms,
        PredefinedApps,
    };

    TPPickForm(TProcessControl& processes, std::function<TXMLAppDBType()> apps, QWidget* parent);

    // Shows the list modally; the picked program name, or nothing when cancelled.
    std::optional<QString> Pick(Mode mode);

    QListWidget* List() const { return m_list; }

private:
    void Fill();
    void PickSelected();

    TProcessControl& m_processes;
    std::function<TXMLAppDBType()> m_apps;
    Mode m_mode = Mode::RunningPrograms;
    QString m_result;
    QListWidget* m_list = nullptr;
    QPushButton* m_pickButton = nullptr;
};
