#pragma once

#include "worktimer/timer_settings.h"
#include "worktimer/ui/app_picker_form.h"
#include "worktimer/ui/dialog_frame.h"

#include <optional>

class ActivityMonitor;
class PromptService;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;

// "Work Time": the editor of a work timer's title, kind, program lists and activity conditions. It edits a copy;
// the caller writes the record on OK.
class TWorkTimeForm : public TWorkDialog
{
    Q_OBJECT

public:
    // activity: whether this desktop reports mouse and keyboard use (the check boxes' hints say so), asked when made;
    // whether it tells them apart (a line beside the check boxes says when not), asked at every Edit().
    TWorkTimeForm(PromptService& prompts, TProcessControl& processes, std::function<TXMLAppDBType()> apps,
        const ActivityMonitor& activity, QWidget* parent);

    // Shows the settings modally; what OK leaves, or nothing when cancelled or already showing.
    std::optional<TTimerSettings> Edit(const TTimerSettings& settings);

    QLineEdit* TitleEdit() const { return m_titleEdit; }
    // Its own, modal over it.
    TPPickForm& PickForm() const { return *m_picker; }

    void accept() override;

private:
    // One program list with its add and delete buttons.
    struct TProgramList
    {
        QListWidget* list = nullptr;
        std::vector<QToolButton*> addButtons;
        QToolButton* deleteButton = nullptr;
        QString prompt; // the "New" input box's prompt
    };

    QWidget* CreateCountWhen();
    QWidget* CreateProgramList(TProgramList& programs, const QString& caption, const QString& name);
    void Load(const TTimerSettings& settings);
    TTimerSettings Settings() const;
    void UpdateEnabling();
    void AddTyped(TProgramList& programs);
    void AddPicked(TProgramList& programs, TPPickForm::Mode mode);
    void AddBrowsed(TProgramList& programs);
    void DeleteSelected(TProgramList& programs);

    PromptService& m_prompts;
    TPPickForm* m_picker = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QRadioButton* m_manuallyRadio = nullptr;
    QRadioButton* m_automaticRadio = nullptr;
    QGroupBox* m_countWhen = nullptr;
    TProgramList m_running;
    TProgramList m_notRunning;
    QCheckBox* m_mouseCB = nullptr;
    QCheckBox* m_keybCB = nullptr;
    QLabel* m_anyInputLabel = nullptr; // shown where input is reported without its kind
    const ActivityMonitor& m_activity;
};
