#pragma once

#include "app/ui/feature_page.h"
#include "config/alarm_records.h"

#include <QLocale>

#include <functional>
#include <vector>

class Clock;
class PromptService;
class QAction;
class QTreeWidget;
class TAlarmForm;

// The Alarms page: every alarm of the document in a three-column list (Description, Time, Recurrence), with New,
// Edit and Delete, and the Alarm dialog that edits one. Rows refer to their records, so a delete removes the row's
// own alarm even if the collection changed meanwhile.
class TAlarmsPage : public TFeaturePage
{
    Q_OBJECT

public:
    // soundFolder: the folder of the shipped sounds, whose Alarm.wav a new alarm starts with.
    TAlarmsPage(std::function<TXMLAlarmType()> alarms, const Clock& clock, PromptService& prompts,
        const QString& soundFolder, const QLocale& locale, QWidget* parent = nullptr);
    ~TAlarmsPage() override;

    // The Alarm dialog for a new alarm; on OK it is appended.
    void NewAlarm();
    // The Alarm dialog for a record; on OK it is written back.
    void EditAlarm(const TXMLAlarmInfoType& alarm);
    // Asks, then deletes the selected row's alarm.
    void DeleteSelectedAlarm();
    void RefreshAlarmList();
    void UpdateAlarmButtons();

    // The Alarm dialog, made at first use and kept.
    TAlarmForm& Form();
    QTreeWidget* AlarmsListView() const { return m_list; }
    QAction* NewAlarmBtn() const { return m_newAction; }
    QAction* EditAlarmBtn() const { return m_editAction; }
    QAction* DelAlarmBtn() const { return m_deleteAction; }
    // The record of a row of the list.
    TXMLAlarmInfoType RowAlarm(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int SelectedRow() const;
    QString DefaultSound() const;

    std::function<TXMLAlarmType()> m_alarms;
    const Clock& m_clock;
    PromptService& m_prompts;
    QString m_soundFolder;
    QLocale m_locale;
    QString m_timeFormat;
    TAlarmForm* m_form = nullptr;
    QTreeWidget* m_list = nullptr;
    QAction* m_newAction = nullptr;
    QAction* m_editAction = nullptr;
    QAction* m_deleteAction = nullptr;
    std::vector<TXMLAlarmInfoType> m_rows;
};
