#pragma once

#include "config/work_time_records.h"
#include "worktimer/ui/dialog_frame.h"

#include <QLocale>

class PromptService;
class QLabel;
class QPushButton;
class QTreeWidget;

// "Work Sessions": a timer's finished work sessions, oldest first, with "Clear".
class TWorkSessionsForm : public TWorkDialog
{
    Q_OBJECT

public:
    TWorkSessionsForm(PromptService& prompts, QWidget* parent);

    // Shows the timer's sessions modally; nothing while already showing.
    void ShowSessions(const TXMLProjectType& project);

    QTreeWidget* SessionsLV() const { return m_sessionsLV; }
    QPushButton* ClearButton() const { return m_clearButton; }

private:
    void FillSessions();
    void Clear();

    PromptService& m_prompts;
    const QLocale m_locale;
    TXMLProjectType m_project;
    QLabel* m_titleLabel = nullptr;
    QTreeWidget* m_sessionsLV = nullptr;
    QPushButton* m_clearButton = nullptr;
};
