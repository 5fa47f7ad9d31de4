#pragma once

#include "alarms/alarm_settings.h"

#include <QDialog>

#include <array>
#include <optional>

class PromptService;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

// The "Alarm" dialog: title, time, sound and recurrence of one alarm. Created once and reused; modal to the main
// window only, so a ringing window stays answerable while it is open. The two pickers share one wall-clock
// date-time, kept as a day count, so a time in a skipped or repeated hour stays as typed.
class TAlarmForm final : public QDialog
{
    Q_OBJECT

public:
    // soundFolder: where "..." opens when the current sound has no folder.
    TAlarmForm(PromptService& prompts, QString soundFolder, QWidget* parent);

    // Shows the dialog filled from settings and waits for the answer: the settings on OK, nothing on Cancel or when
    // the dialog is already open.
    std::optional<TAlarmSettings> Run(const TAlarmSettings& settings);

    void LoadSettings(const TAlarmSettings& settings);
    TAlarmSettings Settings() const;
    void EnableRecurrence(bool enabled);
    void EnableDayChecks(bool enabled);
    // OK: closes only when the entries pass the checks; else shows the first failure.
    void OkButtonClick();
    void RingButtonClick();

    QTabWidget* ThePageControl() const { return m_pages; }
    QLineEdit* TitleEdit() const { return m_titleEdit; }
    QTimeEdit* StartDTP() const { return m_startDTP; }
    QDateEdit* DateDTP() const { return m_dateDTP; }
    QLineEdit* SoundEdit() const { return m_soundEdit; }
    QRadioButton* OnceRadio() const { return m_onceRadio; }
    QRadioButton* RegularlyRadio() const { return m_regularlyRadio; }
    QGroupBox* OccurenceGB() const { return m_occurenceGB; }
    QRadioButton* PresetRadio(TAlarmKind kind) const;
    QCheckBox* DayCheck(int weekday) const { return m_dayChecks.at(static_cast<std::size_t>(weekday)); }
    QPushButton* OkButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateGeneralPage();
    QWidget* CreateRecurrencePage();
    void SetShared(double dateTime);
    void OnPresetChecked(TAlarmKind kind);

    PromptService& m_prompts;
    QString m_soundFolder;
    double m_shared = 0;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QTimeEdit* m_startDTP = nullptr;
    QDateEdit* m_dateDTP = nullptr;
    QLineEdit* m_soundEdit = nullptr;
    QPushButton* m_ringButton = nullptr;
    QRadioButton* m_onceRadio = nullptr;
    QRadioButton* m_regularlyRadio = nullptr;
    QGroupBox* m_occurenceGB = nullptr;
    std::array<QRadioButton*, 4> m_presetRadios {}; // EveryDay, Workdays, Weekend, Custom
    std::array<QCheckBox*, 7> m_dayChecks {}; // Sunday first
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
