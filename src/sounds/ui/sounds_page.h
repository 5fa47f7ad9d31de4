#pragma once

#include "app/ui/feature_page.h"
#include "config/sound_records.h"

#include <functional>
#include <optional>

class PromptService;
class QAbstractButton;
class QCheckBox;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Classic Sounds page: the tick every second and the hourly sound (none, ring or bell, with one file for both).
// Every change goes into the document at once.
class TSoundsPage : public TFeaturePage
{
    Q_OBJECT

public:
    // sounds: the document's Sounds element; soundFolder: where the file choice starts.
    TSoundsPage(
        std::function<TXMLSoundsType()> sounds, PromptService& prompts, QString soundFolder, QWidget* parent = nullptr);

    // The controls from the document; the settings step of ApplySettings. Throws EConfigError on an unreadable
    // value.
    void LoadSettings();

    void TickEverySecondCBClick();
    // Shared by the three radio buttons: Kind from the checked one, and which file box is in use.
    void CommonSoundClick();
    void RingButtonClick();
    void BellButtonClick();

private:
    QWidget* CreateHourlyBox();
    // The shared file choice for sounds; the chosen file's full path, or nothing.
    std::optional<QString> OpenSoundDialog();
    void ChooseFile(QLineEdit* edit);
    void ShowInUse(QLineEdit* edit, QPushButton* button, bool inUse);

    std::function<TXMLSoundsType()> m_sounds;
    PromptService& m_prompts;
    QString m_soundFolder;
    QCheckBox* m_tickEverySecondCB = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QRadioButton* m_noneSoundRadio = nullptr;
    QRadioButton* m_ringSoundRadio = nullptr;
    QRadioButton* m_bellSoundRadio = nullptr;
    QLineEdit* m_ringEdit = nullptr;
    QLineEdit* m_bellEdit = nullptr;
    QPushButton* m_ringButton = nullptr;
    QPushButton* m_bellButton = nullptr;
};
