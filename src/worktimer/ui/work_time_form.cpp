/*
 * Edits a copy of a timer's settings: title, manual or automatic start, two program lists, and
 * mouse and keyboard conditions. Edit loads the copy into the widgets, runs the dialog modally,
 * and on OK reads the widgets back into a fresh settings value. Each program list is built by
 * CreateProgramList into a TProgramList member. Its buttons add names typed in, picked from the
 * picker form, or taken from a chosen file. UpdateEnabling ties the whole Count-when group to the
 * Automatic radio, and accept refuses to close while the title is empty.
 */
#include "worktimer/ui/work_time_form.h"

#include "platform/activity_monitor.h"
#include "platform/prompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char Unavailable[] = " (not available on this desktop)";
constexpr char AnyInput[] = "This desktop reports activity without telling the mouse from the keyboard: either box "
                            "counts all input.";

// Reads the list's texts in display order; an empty list gives an empty string list.
QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows.append(list->item(i)->text());
    }
    return rows;
}

// Replaces every row, so items left over from the previous Edit never survive into the next one.
void SetRows(QListWidget* list, const QStringList& rows)
{
    list->clear();
    list->addItems(rows);
}

} // namespace

TWorkTimeForm::TWorkTimeForm(PromptService& prompts, TProcessControl& processes, std::function<TXMLAppDBType()> apps,
    const ActivityMonitor& activity, QWidget* parent)
    : TWorkDialog(QStringLiteral("Work Time"), QStringLiteral("Work Timer"),
        QStringLiteral("Specify the work timer's settings"), parent)
    , m_prompts(prompts)
    , m_picker(new TPPickForm(processes, std::move(apps), this))
    , m_activity(activity)
{
    setObjectName(QStringLiteral("WorkTimeForm"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("Title:"), this));
    m_titleEdit = new QLineEdit(this);
    m_titleEdit->setObjectName(QStringLiteral("TitleEdit"));
    m_titleEdit->setToolTip(QStringLiteral("Title of the work/project"));
    titleRow->addWidget(m_titleEdit, 1);
    Content()->addLayout(titleRow);

    auto* kindRow = new QHBoxLayout;
    m_manuallyRadio = new QRadioButton(QStringLiteral("Only Manually"), this);
    m_manuallyRadio->setObjectName(QStringLiteral("ManuallyRadio"));
    m_manuallyRadio->setToolTip(QStringLiteral("Start this project manually"));
    m_automaticRadio = new QRadioButton(QStringLiteral("Automatic"), this);
    m_automaticRadio->setObjectName(QStringLiteral("AutomaticRadio"));
    m_automaticRadio->setToolTip(QStringLiteral("Start this project automatically"));
    kindRow->addWidget(m_manuallyRadio);
    kindRow->addWidget(m_automaticRadio);
    kindRow->addStretch(1);
    Content()->addLayout(kindRow);
    // Both radios are connected. Toggling one fires for both of them, and UpdateEnabling can
    // safely run twice because it only sets states.
    for (QRadioButton* radio : { m_manuallyRadio, m_automaticRadio }) {
        connect(radio, &QRadioButton::toggled, this, &TWorkTimeForm::UpdateEnabling);
    }

    // Must run before the tooltips below, since it creates the check boxes they are set on.
    Content()->addWidget(CreateCountWhen(), 1);
    const QString suffix = m_activity.IsSupported() ? QString() : QString::fromLatin1(Unavailable);
    m_mouseCB->setToolTip(QStringLiteral("This timer will be started only when there is mouse activity") + suffix);
    m_keybCB->setToolTip(QStringLiteral("This timer will be started only when there is keyboard activity") + suffix);

    AddOkCancelButtons();
}

QWidget* TWorkTimeForm::CreateCountWhen()
{
    // Created first because CreateProgramList parents its boxes to this group.
    m_countWhen = new QGroupBox(QStringLiteral(" Count when "), this);
    m_countWhen->setObjectName(QStringLiteral("CountWhenGroup"));
    auto* layout = new QGridLayout(m_countWhen);
    // The prompts are stored with each list because AddTyped receives only the list and reads its
    // prompt from there.
    m_running.prompt = QStringLiteral("Enter program (EXE file's name):");
    m_notRunning.prompt = QStringLiteral("Enter program name:");
    layout->addWidget(
        CreateProgramList(m_running, QStringLiteral("When these programs are running:"), QStringLiteral("Running")), 0,
        0);
    layout->addWidget(CreateProgramList(m_notRunning, QStringLiteral("When these programs are NOT running:"),
                          QStringLiteral("NotRunning")),
        0, 1);
    m_mouseCB = new QCheckBox(QStringLiteral("Only when there is mouse activity"), m_countWhen);
    m_mouseCB->setObjectName(QStringLiteral("MouseCB"));
    m_keybCB = new QCheckBox(QStringLiteral("Only when there is keboard activity"), m_countWhen);
    m_keybCB->setObjectName(QStringLiteral("KeybCB"));
    layout->addWidget(m_mouseCB, 1, 0, 1, 2);
    layout->addWidget(m_keybCB, 2, 0, 1, 2);
    m_anyInputLabel = new QLabel(QString::fromLatin1(AnyInput), m_countWhen);
    m_anyInputLabel->setObjectName(QStringLiteral("AnyInputLabel"));
    m_anyInputLabel->setTextFormat(Qt::PlainText);
    m_anyInputLabel->setWordWrap(true);
    // This is the first setting only. Edit sets it again each time, because the answer may change.
    m_anyInputLabel->setVisible(!m_activity.TellsKindsApart());
    layout->addWidget(m_anyInputLabel, 3, 0, 1, 2);
    return m_countWhen;
}

QWidget* TWorkTimeForm::CreateProgramList(TProgramList& programs, const QString& caption, const QString& name)
{
    auto* box = new QWidget(m_countWhen);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box), 0, 0, 1, 2);
    programs.list = new QListWidget(box);
    programs.list->setObjectName(name + QStringLiteral("LV"));
    layout->addWidget(programs.list, 1, 0);
    connect(programs.list, &QListWidget::itemSelectionChanged, this, &TWorkTimeForm::UpdateEnabling);

    auto* column = new QVBoxLayout;
    // Object names are prefixed with the list's name. For example, "Running" plus "NewButton"
    // gives "RunningNewButton", so the two lists' buttons stay distinct.
    const auto button = [&](QStyle::StandardPixmap picture, const QString& hint, const QString& objectName) {
        auto* tool = new QToolButton(box);
        tool->setObjectName(name + objectName);
        tool->setIcon(style()->standardIcon(picture));
        tool->setToolTip(hint);
        tool->setAutoRaise(true);
        column->addWidget(tool);
        return tool;
    };
    QToolButton* typed = button(QStyle::SP_FileIcon, QStringLiteral("New"), QStringLiteral("NewButton"));
    QToolButton* running = button(
        QStyle::SP_ComputerIcon, QStringLiteral("New from list of running apps"), QStringLiteral("RunningAppsButton"));
    QToolButton* predefined = button(QStyle::SP_FileDialogDetailedView,
        QStringLiteral("New from list of predefined app names"), QStringLiteral("PredefinedAppsButton"));
    QToolButton* browse
        = button(QStyle::SP_DirOpenIcon, QStringLiteral("Browse for New"), QStringLiteral("BrowseButton"));
    // Kept apart from the add buttons because its enabling also depends on a selection.
    programs.deleteButton = button(QStyle::SP_TrashIcon, QStringLiteral("Delete"), QStringLiteral("DeleteButton"));
    column->addStretch(1);
    layout->addLayout(column, 1, 1);
    programs.addButtons = { typed, running, predefined, browse };

    // The lambdas hold a reference to programs. This is valid because it is always m_running or
    // m_notRunning, which live as long as the form.
    connect(typed, &QToolButton::clicked, this, [this, &programs] { AddTyped(programs); });
    connect(running, &QToolButton::clicked, this,
        [this, &programs] { AddPicked(programs, TPPickForm::Mode::RunningPrograms); });
    connect(predefined, &QToolButton::clicked, this,
        [this, &programs] { AddPicked(programs, TPPickForm::Mode::PredefinedApps); });
    connect(browse, &QToolButton::clicked, this, [this, &programs] { AddBrowsed(programs); });
    connect(programs.deleteButton, &QToolButton::clicked, this, [this, &programs] { DeleteSelected(programs); });
    return box;
}

std::optional<TTimerSettings> TWorkTimeForm::Edit(const TTimerSettings& settings)
{
    // A form that is already open returns nothing rather than starting a second nested exec().
    if (isVisible()) {
        return std::nullopt;
    }
    Load(settings);
    // Needed after Load. setChecked on a radio that is already checked emits no toggled signal, so
    // enabling would otherwise keep its state from the last showing.
    UpdateEnabling();
    // The desktop's backend may have been chosen since the last showing.
    m_anyInputLabel->setVisible(!m_activity.TellsKindsApart());
    m_titleEdit->setFocus();
    // Cancel, Escape and closing the window all return nothing. Only an accept that passes the
    // title check yields settings.
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return Settings();
}

void TWorkTimeForm::Load(const TTimerSettings& settings)
{
    m_titleEdit->setText(settings.title);
    (settings.automatic ? m_automaticRadio : m_manuallyRadio)->setChecked(true);
    SetRows(m_running.list, settings.running);
    SetRows(m_notRunning.list, settings.notRunning);
    m_mouseCB->setChecked(settings.mouse);
    m_keybCB->setChecked(settings.keyboard);
}

TTimerSettings TWorkTimeForm::Settings() const
{
    TTimerSettings settings;
    settings.title = m_titleEdit->text();
    settings.automatic = m_automaticRadio->isChecked();
    settings.running = Rows(m_running.list);
    settings.notRunning = Rows(m_notRunning.list);
    settings.mouse = m_mouseCB->isChecked();
    settings.keyboard = m_keybCB->isChecked();
    return settings;
}

void TWorkTimeForm::UpdateEnabling()
{
    const bool automatic = m_automaticRadio->isChecked();
    // Disabling the group already disables its children. The per-widget calls below also set each
    // one's own state.
    m_countWhen->setEnabled(automatic);
    for (TProgramList* programs : { &m_running, &m_notRunning }) {
        programs->list->setEnabled(automatic);
        for (QToolButton* add : programs->addButtons) {
            add->setEnabled(automatic);
        }
        // Example: in automatic mode with no row selected, the add buttons are on and Delete is
        // off. In manual mode everything is off.
        programs->deleteButton->setEnabled(automatic && !programs->list->selectedItems().isEmpty());
    }
    m_mouseCB->setEnabled(automatic);
    m_keybCB->setEnabled(automatic);
}

void TWorkTimeForm::AddTyped(TProgramList& programs)
{
    // Cancelling the input box returns nothing and adds nothing.
    const std::optional<QString> name = m_prompts.InputText(QStringLiteral("New program"), programs.prompt, QString());
    if (!name) {
        return;
    }
    QStringList rows = Rows(programs.list);
    // The list gets the name only when AppendNewName reports true for a copy of the current rows.
    // The copy itself is then discarded.
    if (AppendNewName(rows, *name)) {
        programs.list->addItem(*name);
    }
}

void TWorkTimeForm::AddPicked(TProgramList& programs, TPPickForm::Mode mode)
{
    // The picker is the form's own, created once in the constructor and reused for both lists and
    // both modes.
    const std::optional<QString> name = m_picker->Pick(mode);
    if (!name) {
        return;
    }
    QStringList rows = Rows(programs.list);
    if (AppendNewName(rows, *name)) {
        programs.list->addItem(*name);
    }
}

void TWorkTimeForm::AddBrowsed(TProgramList& programs)
{
    PromptService::FileChoice choice;
    choice.caption = QStringLiteral("Browse for New");
    choice.folder = QStringLiteral("/usr/bin");
    choice.filters = { QStringLiteral("Applications (*.exe)") };
    choice.executablesFirst = true;
    // Cancelling the file dialog adds nothing.
    const std::optional<QString> path = m_prompts.ChooseOpenFile(choice);
    if (!path) {
        return;
    }
    // Added even when the list holds the name already; an empty name adds nothing.
    if (const QString name = ProgramNameOfFile(*path); !name.isEmpty()) {
        programs.list->addItem(name);
    }
}

void TWorkTimeForm::DeleteSelected(TProgramList& programs)
{
    // Deleting the items removes them from the list widget.
    qDeleteAll(programs.list->selectedItems());
    // Run again because the selection is now empty, so Delete must turn off.
    UpdateEnabling();
}

void TWorkTimeForm::accept()
{
    // Only an empty title is refused; a title of spaces passes. The dialog stays open after the
    // message, so the exec() in Edit keeps running.
    if (m_titleEdit->text().isEmpty()) {
        m_prompts.Ask(QStringLiteral("Zentrova"), QStringLiteral("You have to enter a title!"),
            PromptService::Icon::None, PromptService::Buttons::Ok);
        return;
    }
    QDialog::accept();
}
