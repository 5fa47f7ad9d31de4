#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class PromptService;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QTabWidget;
class TAutostart;
class TConfigStore;
class TXMLConfigType;

// "Configuration": the general settings of the document's Configuration element and the synchronization frequency.
// The controls are loaded when it is shown; OK writes every control back and applies the settings, Cancel writes
// nothing. A value that cannot be read shows its default; a choice stored outside its range checks no button and
// is written back unchanged unless the user picks one. The autostart box shows the desktop's autostart entry, and
// only an OK that changed it writes or removes the entry (the document keeps a copy of the choice).
class TOptionsForm : public QDialog
{
    Q_OBJECT

public:
    // apply: ApplySettings after OK. showHelp: opens a help topic. autostart: the entry; null: the box shows and
    // writes the document's value only.
    TOptionsForm(TConfigStore& store, PromptService& prompts, std::function<void()> apply,
        std::function<void(const QString&)> showHelp, QWidget* parent = nullptr, TAutostart* autostart = nullptr);
    ~TOptionsForm() override;

    // Loads the controls, places the dialog over mainForm on the first page and shows it modally; does nothing
    // while it is showing.
    void ShowOptions(const QWidget& mainForm);
    void LoadControls();
    // "Set to &Defaults": asks, and unless the answer is No puts every control's default into it.
    void DefaultsButtonClick();
    // "&OK": writes every control in the document's order, applies the settings and closes.
    void OkButtonClick();

    QCheckBox* CheckBox(const QString& name) const;
    // The radio group's checked index, -1 when none is.
    int RadioIndex(const QString& name) const;
    void SetRadioIndex(const QString& name, int index);
    QTabWidget* Pages() const { return m_pages; }

private:
    struct Check;
    struct Radio;

    QWidget* CreateGeneralPage();
    QWidget* CreateAppearancePage();
    QWidget* CreateTimeSyncPage();
    QCheckBox* AddCheck(QWidget* parent, const QString& name, const QString& text, const QString& hint);
    QGroupBox* AddRadio(
        QWidget* parent, const QString& name, const QString& title, const QString& hint, const QStringList& items);
    void WriteControls();

    TConfigStore& m_store;
    PromptService& m_prompts;
    std::function<void()> m_apply;
    std::function<void(const QString&)> m_showHelp;
    QTabWidget* m_pages = nullptr;
    std::vector<QCheckBox*> m_checks;
    std::vector<QButtonGroup*> m_radios;
    std::vector<int> m_storedRadio; // per radio group: the value read, written back when no button is checked
    TAutostart* m_autostart = nullptr;
    bool m_autostartShown = false; // the entry's state when the dialog opened
};
