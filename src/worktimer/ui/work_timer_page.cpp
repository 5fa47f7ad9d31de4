/*
 * Lists the work timers held by m_timer and shows the selected one's status and times in a side
 * panel. Rows are mirrored by two vectors: the project shown in each row, and the icon state last
 * set on it. Selection changes, timer ticks and status changes all lead to ShowWorkPanel. That
 * method and RefreshWorkIcons do nothing while the page cannot be seen, and showEvent catches both
 * up. The editing, sessions and adjust dialogs are each created on first use and reused after.
 * Adding, editing or deleting a timer always ends by rebuilding the list through FillWorkList.
 */
#include "worktimer/ui/work_timer_page.h"

#include "config/config_error.h"
#include "platform/prompt.h"
#include "widgets/artwork.h"
#include "widgets/link_label.h"
#include "worktimer/timer_settings.h"
#include "worktimer/ui/adjust_time_form.h"
#include "worktimer/ui/app_picker_form.h"
#include "worktimer/ui/work_sessions_form.h"
#include "worktimer/ui/work_time_form.h"
#include "worktimer/work_time_format.h"
#include "worktimer/work_timer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor Green(0, 128, 0);
const QColor Red(192, 0, 0);

TPageInfo WorkTimerPageInfo()
{
    return { QStringLiteral("WorkTimer"), QStringLiteral("Work Timer"), QStringLiteral("Wor&k Timer"),
        QStringLiteral("Work Timer"), QStringLiteral("Time is money, you know."), Artwork::Picture::WorkTimer,
        QStringLiteral("Work_Timer_Screen.htm") };
}

// The return type comes from read(). A config error thrown while reading gives the fallback
// instead, so one bad record cannot stop the page from drawing.
template <typename Read> auto OrDefault(Read read, decltype(read()) fallback)
{
    try {
        return read();
    } catch (const EConfigError&) {
        return fallback;
    }
}

bool IsRunning(const TXMLProjectType& project)
{
    // A project whose state cannot be read counts as stopped.
    return OrDefault([&] { return project.IsRunning(); }, false);
}

void SetText(QLabel* label, const QString& text)
{
    // Assigning only on change avoids needless relayout and repaint on every tick.
    if (label->text() != text) {
        label->setText(text);
    }
}

QPushButton* ToolbarButton(const QString& text, const QString& hint, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

} // namespace

TWorkTimerPage::TWorkTimerPage(TWorkTimer& timer, TProcessControl& processes, PromptService& prompts,
    std::function<TXMLAppDBType()> apps, const ActivityMonitor& activity, QWidget* parent)
    : TFeaturePage(WorkTimerPageInfo(), parent)
    , m_timer(timer)
    , m_processes(processes)
    , m_prompts(prompts)
    , m_apps(std::move(apps))
    , m_activity(activity)
    , m_runningIcon(Artwork::TimerIcon(true))
    , m_stoppedIcon(Artwork::TimerIcon(false))
{
    setObjectName(QStringLiteral("WorkTimerPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(CreateToolbar());
    auto* row = new QHBoxLayout;
    m_workPrjLV = new QListWidget(this);
    m_workPrjLV->setObjectName(QStringLiteral("WorkPrjLV"));
    // The filter lets the Delete key on the list act like the Delete button.
    m_workPrjLV->installEventFilter(this);
    row->addWidget(m_workPrjLV, 1);
    row->addWidget(CreateTimingInfo());
    layout->addLayout(row, 1);

    // Selection changes drive both the toolbar buttons and the timing panel.
    connect(m_workPrjLV, &QListWidget::itemSelectionChanged, this, [this] {
        UpdateWorkButtons();
        ShowWorkPanel();
    });
    connect(m_workPrjLV, &QListWidget::itemDoubleClicked, this, &TWorkTimerPage::EditSelected);
    // Ticks and start/stop changes in the timer refresh the panel, which skips the work itself
    // while it is unseen.
    connect(&m_timer, &TWorkTimer::Counted, this, &TWorkTimerPage::ShowWorkPanel);
    connect(&m_timer, &TWorkTimer::StatusChanged, this, &TWorkTimerPage::ShowWorkPanel);
    UpdateWorkButtons();
    ShowWorkPanel();
}

TWorkTimerPage::~TWorkTimerPage() = default;

QWidget* TWorkTimerPage::CreateToolbar()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* newBtn
        = ToolbarButton(QStringLiteral(" &New "), QStringLiteral("Add new work timer"), QStringLiteral("NewBtn"), bar);
    m_editBtn = ToolbarButton(
        QStringLiteral(" &Edit "), QStringLiteral("Edit selected work timer"), QStringLiteral("EditBtn"), bar);
    m_delBtn = ToolbarButton(
        QStringLiteral(" &Delete "), QStringLiteral("Delete selected work timer"), QStringLiteral("DelBtn"), bar);
    connect(newBtn, &QPushButton::clicked, this, &TWorkTimerPage::NewWorkTimer);
    connect(m_editBtn, &QPushButton::clicked, this, &TWorkTimerPage::EditSelected);
    connect(m_delBtn, &QPushButton::clicked, this, &TWorkTimerPage::DeleteSelected);
    layout->addWidget(newBtn);
    layout->addWidget(m_editBtn);
    layout->addWidget(m_delBtn);
    layout->addStretch(1);
    m_toolbarLayout = layout;
    return bar;
}

// The button is added after the toolbar's stretch, so extra actions line up at the right end.
// CreateToolbar must have run first to set m_toolbarLayout.
QPushButton* TWorkTimerPage::AddToolbarAction(
    const QString& text, const QString& hint, const QString& name, std::function<void()> action)
{
    auto* button = ToolbarButton(text, hint, name, m_toolbarLayout->parentWidget());
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    m_toolbarLayout->addWidget(button);
    return button;
}

QWidget* TWorkTimerPage::CreateTimingInfo()
{
    m_timingInfo = new QGroupBox(QStringLiteral(" Timing info "), this);
    m_timingInfo->setObjectName(QStringLiteral("TimingInfoGroup"));
    auto* grid = new QGridLayout(m_timingInfo);
    m_titleEdit = new QLineEdit(m_timingInfo);
    m_titleEdit->setObjectName(QStringLiteral("PrjTitleEdit"));
    m_titleEdit->setReadOnly(true);
    grid->addWidget(m_titleEdit, 0, 0, 1, 2);
    m_statusLabel = new QLabel(m_timingInfo);
    m_statusLabel->setObjectName(QStringLiteral("PrjStatusLabel"));
    QFont bold = m_statusLabel->font();
    bold.setBold(true);
    m_statusLabel->setFont(bold);
    grid->addWidget(m_statusLabel, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("This session"), m_timingInfo), 2, 0);
    m_sessionLabel = new QLabel(QStringLiteral("000:00:00"), m_timingInfo);
    m_sessionLabel->setObjectName(QStringLiteral("ThisSessionLabel"));
    grid->addWidget(m_sessionLabel, 2, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Total time"), m_timingInfo), 3, 0);
    m_totalLabel = new QLabel(QStringLiteral("000:00:00"), m_timingInfo);
    m_totalLabel->setObjectName(QStringLiteral("TotalTimeLabel"));
    grid->addWidget(m_totalLabel, 3, 1, Qt::AlignRight);
    for (QLabel* value : { m_sessionLabel, m_totalLabel }) {
        value->setFont(bold);
    }
    m_startStopButton = new QPushButton(QStringLiteral("&Start"), m_timingInfo);
    m_startStopButton->setObjectName(QStringLiteral("StartStopButton"));
    m_startStopButton->setToolTip(QStringLiteral("Start/Stop a manual timer"));
    grid->addWidget(m_startStopButton, 4, 0, 1, 2);
    m_adjustLink = new TLinkLabel(QStringLiteral("Adjust Timer"), m_timingInfo);
    m_adjustLink->setObjectName(QStringLiteral("AdjustTimerLink"));
    m_adjustLink->setToolTip(QStringLiteral("Resets the total time for the selected timer"));
    m_sessionsLink = new TLinkLabel(QStringLiteral("See Work Sessions"), m_timingInfo);
    m_sessionsLink->setObjectName(QStringLiteral("SeeWorkSessionsLink"));
    grid->addWidget(m_adjustLink, 5, 0, 1, 2);
    grid->addWidget(m_sessionsLink, 6, 0, 1, 2);
    // The empty last row takes the spare height, keeping the panel's controls packed at the top.
    grid->setRowStretch(7, 1);
    connect(m_startStopButton, &QPushButton::clicked, this, &TWorkTimerPage::StartStopSelected);
    connect(m_adjustLink, &TLinkLabel::Clicked, this, &TWorkTimerPage::AdjustSelected);
    connect(m_sessionsLink, &TLinkLabel::Clicked, this, &TWorkTimerPage::ShowSelectedSessions);
    return m_timingInfo;
}

void TWorkTimerPage::showEvent(QShowEvent* event)
{
    TFeaturePage::showEvent(event);
    // Nothing is drawn while the page cannot be seen; catch up now, also when its window comes back from
    // minimized (its widgets are shown again).
    RefreshWorkIcons();
    ShowWorkPanel();
}

bool TWorkTimerPage::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on key release only and consumes the event, so the list does not handle that key
    // itself.
    if (watched == m_workPrjLV && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteSelected();
        return true;
    }
    return TFeaturePage::eventFilter(watched, event);
}

void TWorkTimerPage::FillWorkList()
{
    // Painting is held until the whole rebuild is done.
    m_workPrjLV->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(m_workPrjLV); // one panel update after the rebuild, not one per row
        m_workPrjLV->clear();
        m_rowProjects.clear();
        m_rowIcons.clear();
        for (const TXMLProjectType& project : m_timer.Projects()) {
            m_workPrjLV->addItem(project.Title());
            m_rowProjects.push_back(project);
            // -1 matches neither state, so SetRowIcon always sets the first icon of a new row.
            m_rowIcons.push_back(-1);
            SetRowIcon(m_workPrjLV->count() - 1, IsRunning(project));
        }
    }
    m_workPrjLV->setUpdatesEnabled(true);
    UpdateWorkButtons();
    ShowWorkPanel();
}

// Updates a row's icon only when its stored state changes. Example: a row stored as 1 asked for
// running returns at once; asked for stopped, it stores 0 and swaps the icon.
void TWorkTimerPage::SetRowIcon(int row, bool running)
{
    const signed char shown = running ? 1 : 0;
    if (m_rowIcons[static_cast<std::size_t>(row)] == shown) {
        return;
    }
    m_rowIcons[static_cast<std::size_t>(row)] = shown;
    m_workPrjLV->item(row)->setIcon(running ? m_runningIcon : m_stoppedIcon);
}

bool TWorkTimerPage::Seen() const
{
    // A minimized window keeps its widgets visible; its page cannot be seen all the same.
    return isVisible() && !window()->isMinimized();
}

void TWorkTimerPage::RefreshWorkIcons()
{
    if (!Seen()) {
        return;
    }
    int row = 0;
    const int rows = m_workPrjLV->count();
    const TXMLWorkTimeType projects = m_timer.Projects();
    // If there are more projects than rows, row indexes would run past the list's end. If there
    // are fewer, only the first rows are updated.
    if (projects.Count() > rows) {
        return; // the list is being rebuilt
    }
    for (const TXMLProjectType& project : projects) {
        SetRowIcon(row++, IsRunning(project));
    }
}

std::optional<TXMLProjectType> TWorkTimerPage::SelectedProject() const
{
    const QList<QListWidgetItem*> selected = m_workPrjLV->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    const int row = m_workPrjLV->row(selected.first());
    // Guards against a row the project vector does not cover.
    if (row < 0 || static_cast<std::size_t>(row) >= m_rowProjects.size()) {
        return std::nullopt;
    }
    return m_rowProjects[static_cast<std::size_t>(row)];
}

void TWorkTimerPage::UpdateWorkButtons()
{
    const bool selected = SelectedProject().has_value();
    m_editBtn->setEnabled(selected);
    m_delBtn->setEnabled(selected);
    // Disabling the group box turns off the whole timing panel when nothing is selected.
    m_timingInfo->setEnabled(selected);
}

void TWorkTimerPage::EnableWorkPanel(bool selected)
{
    m_statusLabel->setVisible(selected);
    m_sessionLabel->setVisible(selected);
    m_totalLabel->setVisible(selected);
    m_startStopButton->setEnabled(selected);
    m_adjustLink->setEnabled(selected);
    m_sessionsLink->setEnabled(selected);
    // With nothing selected the title box is emptied; the other values are only hidden.
    if (!selected) {
        m_titleEdit->clear();
    }
}

void TWorkTimerPage::ShowWorkPanel()
{
    if (!Seen()) {
        return;
    }
    const std::optional<TXMLProjectType> project = SelectedProject();
    EnableWorkPanel(project.has_value());
    if (!project) {
        return;
    }
    if (const QString title = project->Title(); m_titleEdit->text() != title) {
        m_titleEdit->setText(title);
    }
    const bool running = IsRunning(*project);
    SetText(m_statusLabel, running ? QStringLiteral("Running now") : QStringLiteral("Not running"));
    QPalette colours = m_statusLabel->palette();
    // The palette is replaced only when the colour differs, like the text updates above.
    if (const QColor colour = running ? Green : Red; colours.color(QPalette::WindowText) != colour) {
        colours.setColor(QPalette::WindowText, colour);
        m_statusLabel->setPalette(colours);
    }
    // A kind that cannot be read shows no button: Start/Stop would do nothing.
    const bool manual = OrDefault([&] { return project->TimerKind() == TTimerKind::Manual; }, false);
    m_startStopButton->setVisible(manual);
    // A stopped timer shows zero for this session. A running one whose worked time cannot be read
    // also shows zero.
    const int worked = running ? OrDefault([&] { return project->TimeWorked(); }, 0) : 0;
    SetText(m_sessionLabel, FormatWorkTime(worked));
    if (const QString caption = running ? QStringLiteral("&Stop") : QStringLiteral("&Start");
        m_startStopButton->text() != caption) {
        m_startStopButton->setText(caption);
    }
    SetText(m_totalLabel, FormatWorkTime(OrDefault([&] { return project->TimeNow(); }, 0)));
}

void TWorkTimerPage::StartStopSelected()
{
    // Brings the panel up to date before acting on the selection.
    ShowWorkPanel();
    const std::optional<TXMLProjectType> project = SelectedProject();
    // A false result from StartStop leaves the display as it was.
    if (!project || !m_timer.StartStop(*project)) {
        return;
    }
    // At once rather than at the next tick: a second's lag invites a second click.
    ShowWorkPanel();
    RefreshWorkIcons();
}

TWorkTimeForm& TWorkTimerPage::WorkTimeForm()
{
    // The form is created once and parented to the page, so it is reused for both New and Edit and
    // freed with the page.
    if (!m_workTimeForm) {
        m_workTimeForm = new TWorkTimeForm(m_prompts, m_processes, m_apps, m_activity, this);
    }
    return *m_workTimeForm;
}

TWorkSessionsForm& TWorkTimerPage::WorkSessionsForm()
{
    if (!m_workSessionsForm) {
        m_workSessionsForm = new TWorkSessionsForm(m_prompts, this);
    }
    return *m_workSessionsForm;
}

TAdjustPrjTimeForm& TWorkTimerPage::AdjustForm()
{
    if (!m_adjustForm) {
        m_adjustForm = new TAdjustPrjTimeForm(m_prompts, this);
    }
    return *m_adjustForm;
}

void TWorkTimerPage::NewWorkTimer()
{
    const std::optional<TTimerSettings> settings = WorkTimeForm().Edit(TTimerSettings {});
    if (!settings) {
        return;
    }
    // The new project is appended to the timer's projects, filled from the settings, and then
    // shown by the rebuild.
    WriteTimerSettings(m_timer.Projects().Add(), *settings);
    FillWorkList();
}

void TWorkTimerPage::EditSelected()
{
    const std::optional<TXMLProjectType> project = SelectedProject();
    if (!project) {
        return;
    }
    const std::optional<TTimerSettings> settings = WorkTimeForm().Edit(ReadTimerSettings(*project));
    // If the project no longer belongs to the document by the time OK returns, the edited settings
    // are dropped.
    if (!settings || !project->BelongsToDocument()) {
        return;
    }
    ApplyTimerSettings(*project, *settings, m_timer);
    FillWorkList();
}

void TWorkTimerPage::DeleteSelected()
{
    const std::optional<TXMLProjectType> project = SelectedProject();
    if (!project) {
        return;
    }
    // Only Yes deletes; No or closing the prompt keeps the project.
    if (m_prompts.Ask(QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to delete this project?"),
            PromptService::Icon::Question, PromptService::Buttons::YesNo)
        != PromptService::Answer::Yes) {
        return;
    }
    m_timer.Projects().Remove(*project);
    // The rebuild leaves no row selected, so the buttons and panel go disabled.
    FillWorkList();
}

void TWorkTimerPage::AdjustSelected()
{
    if (const std::optional<TXMLProjectType> project = SelectedProject()) {
        AdjustForm().Adjust(*project);
        // The panel is refreshed at once so the adjusted total shows without waiting for a tick.
        ShowWorkPanel();
    }
}

void TWorkTimerPage::ShowSelectedSessions()
{
    if (const std::optional<TXMLProjectType> project = SelectedProject()) {
        // If the sessions form is already showing, ShowSessions returns without doing anything.
        WorkSessionsForm().ShowSessions(*project);
    }
}
