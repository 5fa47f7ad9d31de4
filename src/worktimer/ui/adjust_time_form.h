#pragma once

#include "config/work_time_records.h"
#include "worktimer/ui/dialog_frame.h"

class PromptService;
class QLineEdit;

// "Adjust Project Time": sets a timer's total by hand.
class TAdjustPrjTimeForm : public TWorkDialog
{
    Q_OBJECT

public:
    TAdjustPrjTimeForm(PromptService& prompts, QWidget* parent);

    // Opens the field on the timer's total and stores it on OK; nothing while already showing.
    void Adjust(const TXMLProjectType& project);

    QLineEdit* TimeEdit() const { return m_timeEdit; }

    void accept() override;

private:
    void SetField(const QString& text, int hourDigits);

    PromptService& m_prompts;
    TXMLProjectType m_project;
    QLineEdit* m_timeEdit = nullptr;
};
