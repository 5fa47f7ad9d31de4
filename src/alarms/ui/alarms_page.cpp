/*
 * Shows the document's alarms as a list and runs adding, editing and deleting an alarm through one
 * shared Alarm dialog. Each rebuild from m_alarms() fills the tree widget and m_rows side by side,
 * so the item at top-level index i belongs to m_rows[i]; SelectedRow and RowAlarm turn the
 * selection back into a record. New and Edit run the dialog, write the settings into a record and
 * rebuild the list; Delete asks first. UpdateAlarmButtons enables Edit and Delete only while a row
 * is selected.
 */
#include "alarms/ui/alarms_page.h"

#include "alarms/alarm_settings.h"
#include "alarms/alarm_texts.h"
#include "alarms/ui/alarm_form.h"
#include "platform/clock.h"
#include "platform/prompt.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int ListPixelSize = 13;

// The page's texts, picture and help topic, in the form TFeaturePage takes them.
TPageInfo AlarmsPageInfo()
{
    return { QStringLiteral("Alarms"), QStringLiteral("Alarms"), QStringLiteral("&Alarms"), QStringLiteral("Alarms"),
        QStringLiteral("It's time. Wake up!"), Artwork::Picture::Alarms, QStringLiteral("Alarms_Screen.htm") };
}

// Adds a text-only action to the bar and gives the same object name to the action and to the tool
// button made for it, so either can be found by name.
QAction* ToolAction(QToolBar* bar, const char* name, const QString& text, const QString& hint)
{
    auto* action = new QAction(text, bar);
    // A button shows the icon text, which drops the '&' of the text; given with it, the button underlines the
    // letter and answers Alt with it, as a push button does.
    action->setIconText(text);
    bar->addAction(action);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    // widgetForAction has a button only after addAction, so this naming has to come last.
    bar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TAlarmsPage::TAlarmsPage(std::function<TXMLAlarmType()> alarms, const Clock& clock, PromptService& prompts,
    const QString& soundFolder, const QLocale& locale, QWidget* parent)
    : TFeaturePage(AlarmsPageInfo(), parent)
    , m_alarms(std::move(alarms))
    , m_clock(clock)
    , m_prompts(prompts)
    , m_soundFolder(soundFolder)
    , m_locale(locale)
    , m_timeFormat(ListTimeFormat(locale))
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("AlarmsToolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_newAction = ToolAction(bar, "TBXItem13", QStringLiteral(" &New "), QStringLiteral("Add new alarm"));
    m_editAction = ToolAction(bar, "EditAlarmBtn", QStringLiteral(" &Edit "), QStringLiteral("Edit selected alarm"));
    m_deleteAction
        = ToolAction(bar, "DelAlarmBtn", QStringLiteral(" &Delete "), QStringLiteral("Delete selected alarm"));
    connect(m_newAction, &QAction::triggered, this, &TAlarmsPage::NewAlarm);
    // Edit with nothing selected does nothing, and UpdateAlarmButtons keeps the action disabled in
    // that state as well.
    connect(m_editAction, &QAction::triggered, this, [this] {
        if (const int row = SelectedRow(); row >= 0) {
            EditAlarm(RowAlarm(row));
        }
    });
    connect(m_deleteAction, &QAction::triggered, this, &TAlarmsPage::DeleteSelectedAlarm);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("AlarmsListView"));
    m_list->setHeaderLabels({ QStringLiteral("Description"), QStringLiteral("Time"), QStringLiteral("Recurrence") });
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAllColumnsShowFocus(true);
    QFont listFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    listFont.setPixelSize(ListPixelSize);
    m_list->setFont(listFont);
    QHeaderView* header = m_list->header();
    // Description takes all the spare width; Time and Recurrence stay at 80 and 100 pixels.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, 80);
    header->resizeSection(2, 100);
    // Lets the page see the list's key events, so eventFilter can handle Delete.
    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TAlarmsPage::UpdateAlarmButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (const int row = SelectedRow(); row >= 0) {
            EditAlarm(RowAlarm(row));
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_list);
    // The list starts empty, so Edit and Delete begin disabled.
    UpdateAlarmButtons();
}

TAlarmsPage::~TAlarmsPage() = default;

TAlarmForm& TAlarmsPage::Form()
{
    // Made on first use with the page as its Qt parent, which then owns it; later calls reuse the
    // same dialog.
    if (!m_form) {
        m_form = new TAlarmForm(m_prompts, m_soundFolder, this);
    }
    return *m_form;
}

QString TAlarmsPage::DefaultSound() const
{
    // cleanPath removes the doubled separator, so "sounds/" joined with "/Alarm.wav" gives
    // "sounds/Alarm.wav"; when no such file exists, the new alarm starts with no sound.
    const QString path = QDir::cleanPath(m_soundFolder + QStringLiteral("/Alarm.wav"));
    return QFileInfo(path).isFile() ? path : QString();
}

void TAlarmsPage::NewAlarm()
{
    // Run returns no value when the dialog is cancelled, so only OK appends a record.
    const std::optional<TAlarmSettings> settings = Form().Run(SettingsForNew(m_clock.LocalNow(), DefaultSound()));
    if (!settings) {
        return;
    }
    // Add creates the record in the document and SaveToAlarm fills it; then the whole list is
    // rebuilt.
    SaveToAlarm(*settings, m_alarms().Add());
    RefreshAlarmList();
}

void TAlarmsPage::EditAlarm(const TXMLAlarmInfoType& alarm)
{
    // The settings of a new alarm at this moment are passed to LoadFromAlarm together with the
    // record.
    const TAlarmSettings forNew = SettingsForNew(m_clock.LocalNow(), DefaultSound());
    const std::optional<TAlarmSettings> settings = Form().Run(LoadFromAlarm(alarm, forNew));
    if (!settings) {
        return;
    }
    // A once alarm stopped while the dialog was open has left the collection; OK brings it back as edited.
    SaveToAlarm(*settings, alarm.BelongsToDocument() ? alarm : m_alarms().Add());
    RefreshAlarmList();
}

void TAlarmsPage::DeleteSelectedAlarm()
{
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // The record is taken before the question, while the row index still matches m_rows.
    const TXMLAlarmInfoType alarm = RowAlarm(row);
    if (m_prompts.Ask(QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to delete this alarm?"),
            PromptService::Icon::Question, PromptService::Buttons::YesNo)
        != PromptService::Answer::Yes) {
        return;
    }
    // By identity: the list may have been rebuilt while the question was open.
    m_alarms().Remove(alarm);
    RefreshAlarmList();
}

void TAlarmsPage::RefreshAlarmList()
{
    // Updates are off while the items go in, so the list repaints once at the end.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_rows.clear();
    QList<QTreeWidgetItem*> items;
    // m_rows grows in step with items, which keeps row i of the widget bound to m_rows[i] for
    // RowAlarm.
    for (const TXMLAlarmInfoType alarm : m_alarms()) {
        const TAlarmRow row = AlarmRow(alarm, m_timeFormat, m_locale);
        items.append(new QTreeWidgetItem(QStringList { row.title, row.time, row.recurrence }));
        m_rows.push_back(alarm);
    }
    m_list->addTopLevelItems(items);
    m_list->setUpdatesEnabled(true);
    // After clear no row is selected, so this disables Edit and Delete until the user selects a
    // row again.
    UpdateAlarmButtons();
}

void TAlarmsPage::UpdateAlarmButtons()
{
    const bool selected = SelectedRow() >= 0;
    m_editAction->setEnabled(selected);
    m_deleteAction->setEnabled(selected);
}

int TAlarmsPage::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // Single selection means at most one item; -1 stands for none, and every caller checks for it
    // before calling RowAlarm.
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.constFirst());
}

bool TAlarmsPage::eventFilter(QObject* watched, QEvent* event)
{
    // Delete acts on key release and the event is consumed; all other keys and events go on to the
    // base filter.
    if (watched == m_list && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteSelectedAlarm();
        return true;
    }
    return TFeaturePage::eventFilter(watched, event);
}
