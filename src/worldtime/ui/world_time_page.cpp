/*
 * Builds the World Time page: a button bar, the clock list over TWorldClockList, and a detail
 * column with the selected clock's caption, zone, large time and the map thumbnail. The page task
 * runs RefreshWorldClocks just after each UTC second begins, timed by NextRefreshDelay, and
 * updates list and details from one reading of the clock. Selection changes and model resets
 * re-enable Edit and Delete and refill the details. New, Edit and map clicks go through the
 * TActions callbacks, which do nothing until SetActions is called; Delete asks for confirmation
 * through the prompt service first.
 */
#include "worldtime/ui/world_time_page.h"

#include "moment/calendar.h"
#include "moment/date_time.h"
#include "platform/clock.h"
#include "platform/font_registry.h"
#include "platform/prompt.h"
#include "worldtime/ui/map_thumbnail.h"
#include "worldtime/world_clock_list.h"
#include "worldtime/zone_conversion.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Width of the time column in pixels; the caption column takes the rest of the list's width.
constexpr int TimeColumnWidth = 100;
// Pixel size of the LCD font used for the large time in the detail box.
constexpr int TimePixelSize = 30;

// The strings, artwork and help page that TFeaturePage is built with.
TPageInfo WorldTimePageInfo()
{
    return { QStringLiteral("WorldTime"), QStringLiteral("World Time"), QStringLiteral("&World Time"),
        QStringLiteral("World Time"), QStringLiteral("... because you have friends all over the world."),
        Artwork::Picture::WorldTime, QStringLiteral("World_Time_Screen.htm") };
}

QPushButton* Button(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

QLabel* BoldLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // a clock's caption as the user typed it, tags and all
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The clocks as a list of rows: a table without grid or row numbers. Not a QTreeView, which asks the X server
// where the pointer is at every paint, and the time cells are painted every second. The list reports the Delete
// key on its release, as the page's Delete command expects.
class TClockListView : public QTableView
{
public:
    explicit TClockListView(QWidget* parent)
        : QTableView(parent)
    {
        setShowGrid(false);
        setWordWrap(false);
        setTabKeyNavigation(false);
        setCornerButtonEnabled(false);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        horizontalHeader()->setHighlightSections(false);
        FitRowHeight();
    }

    // Set by the page to its DeleteClock; while empty, releasing Delete does nothing beyond the
    // table's own handling.
    std::function<void()> deletePressed;

protected:
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QTableView::keyReleaseEvent(event);
        // Auto-repeated releases are ignored, so holding Delete down asks for confirmation once,
        // not once per repeat.
        if (event->key() == Qt::Key_Delete && !event->isAutoRepeat() && deletePressed) {
            deletePressed();
        }
    }

    void changeEvent(QEvent* event) override
    {
        QTableView::changeEvent(event);
        // The row height depends on font and style, so it is measured again when either changes.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            FitRowHeight();
        }
    }

private:
    // A row as high as one line of text in an item, as a list's rows are; set once, not measured per row.
    void FitRowHeight()
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.features |= QStyleOptionViewItem::HasDisplay;
        // A one-character sample makes the style measure an item holding a single line of text;
        // only the height is used.
        option.text = QStringLiteral("0");
        const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
        // Minimum and default are both set, so no row is drawn lower than a line of text.
        verticalHeader()->setMinimumSectionSize(height);
        verticalHeader()->setDefaultSectionSize(height);
    }
};

} // namespace

TWorldTimePage::TWorldTimePage(TWorldClockList& clocks, const Clock& clock, PromptService& prompts, QWidget* parent)
    : TFeaturePage(WorldTimePageInfo(), parent)
    , m_clocks(clocks)
    , m_clock(clock)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("WorldTimePage"));
    auto* list = new TClockListView(this);
    // The Delete key on the list runs the same command as the Delete button.
    list->deletePressed = [this] { DeleteClock(); };
    m_list = list;
    m_list->setObjectName(QStringLiteral("WorldTimeLV"));
    m_list->setModel(&m_clocks);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows keep the order of the clock list: no sorting, and headers can be neither clicked nor
    // moved.
    m_list->setSortingEnabled(false);
    QHeaderView* header = m_list->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    // The caption column stretches while the time column stays fixed; with the last-section
    // stretch off, the time column keeps TimeColumnWidth.
    header->setSectionResizeMode(TWorldClockList::CaptionColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TWorldClockList::TimeColumn, QHeaderView::Fixed);
    header->resizeSection(TWorldClockList::TimeColumn, TimeColumnWidth);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->addWidget(CreateButtons(), 0, 0);
    grid->addWidget(m_list, 1, 0);
    // The details span both rows in column 1, and column 0's stretch gives the buttons and the
    // list all the extra width.
    grid->addWidget(CreateDetails(), 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TWorldTimePage::SelectionChanged);
    // Double-clicking a row opens the editor, as the Edit button does.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] {
        if (SelectedRow() >= 0) {
            EditClock();
        }
    });
    // A reset drops the selection, so the buttons and the details are brought in line with it
    // here.
    connect(&m_clocks, &QAbstractItemModel::modelReset, this, &TWorldTimePage::SelectionChanged);
    // Nothing is selected yet, so Edit and Delete start disabled.
    UpdateClockButtons();
}

QWidget* TWorldTimePage::CreateButtons()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    m_newButton
        = Button(QStringLiteral("NewButton"), QStringLiteral(" &New "), QStringLiteral("Add new world clock"), bar);
    m_editButton = Button(
        QStringLiteral("EditButton"), QStringLiteral(" &Edit "), QStringLiteral("Edit selected world clock"), bar);
    m_deleteButton = Button(QStringLiteral("DeleteButton"), QStringLiteral(" &Delete "),
        QStringLiteral("Delete selected world clock"), bar);
    for (QPushButton* button : { m_newButton, m_editButton, m_deleteButton }) {
        layout->addWidget(button);
    }
    // The stretch after the buttons keeps them together at the left.
    layout->addStretch();
    connect(m_newButton, &QPushButton::clicked, this, &TWorldTimePage::NewClock);
    connect(m_editButton, &QPushButton::clicked, this, &TWorldTimePage::EditClock);
    connect(m_deleteButton, &QPushButton::clicked, this, &TWorldTimePage::DeleteClock);
    return bar;
}

QWidget* TWorldTimePage::CreateDetails()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* details = new QGroupBox(column);
    auto* grid = new QGridLayout(details);
    grid->addWidget(new QLabel(QStringLiteral("City/Person:"), details), 0, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Time Zone:"), details), 1, 0, Qt::AlignTop);
    m_cpLabel = BoldLabel(QStringLiteral("CpLabel"), details);
    m_tzLabel = BoldLabel(QStringLiteral("TzLabel"), details);
    m_tzLabel->setWordWrap(true);
    // The zone label is 150 pixels wide and wraps, so three lines of room let a long zone name fit
    // without changing the box's height.
    m_tzLabel->setMinimumHeight(m_tzLabel->fontMetrics().lineSpacing() * 3);
    m_tzLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tzLabel->setFixedWidth(150);
    grid->addWidget(m_cpLabel, 0, 1);
    grid->addWidget(m_tzLabel, 1, 1);

    auto* timeFrame = new QGroupBox(QStringLiteral(" Time "), details);
    auto* timeLayout = new QVBoxLayout(timeFrame);
    m_timeLabel = new TClockLabel(QStringLiteral("00:00:00")); // a new second repaints its digits alone
    m_timeLabel->setObjectName(QStringLiteral("TimeLabel"));
    m_timeLabel->setToolTip(QStringLiteral("Current time at the selected time zone"));
    QFont font(QString::fromLatin1(LcdFontFamily));
    font.setPixelSize(TimePixelSize);
    m_timeLabel->setFont(font);
    QPalette colours = m_timeLabel->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_timeLabel->setPalette(colours);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    auto* slot = new TClockSlot(m_timeLabel, timeFrame); // nor does it lay out the page
    // Reserves room for the widest time text plus a space in the LCD font.
    slot->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("00:00:00 ")));
    timeLayout->addWidget(slot);
    grid->addWidget(timeFrame, 2, 0, 1, 2);
    layout->addWidget(details);

    m_thumbnail = new TMapThumbnail(QStringLiteral("Click to see a map of the world time zones"), column);
    m_thumbnail->setObjectName(QStringLiteral("MapImage"));
    // A click on the thumbnail goes through the showZoneMap action and does nothing before
    // SetActions.
    connect(m_thumbnail, &TMapThumbnail::Clicked, this, [this] {
        if (m_actions.showZoneMap) {
            m_actions.showZoneMap();
        }
    });
    layout->addWidget(m_thumbnail, 0, Qt::AlignHCenter);
    layout->addStretch();
    return column;
}

void TWorldTimePage::FillWorldClockList()
{
    // Fill rebuilds the rows from the document; their times are read afterwards, from one reading
    // of the clock.
    m_clocks.Fill();
    const double utc = NowAsUTC(m_clock);
    if (isVisible()) { // a hidden page is refreshed when it is shown; until then the zones need not be read
        m_clocks.Refresh(utc);
    }
    UpdateClockButtons();
    // The details and buttons are updated even while the page is hidden.
    ShowSelectedClock(utc);
}

void TWorldTimePage::RefreshWorldClocks()
{
    // One reading of the clock serves both the list and the details, so they never show different
    // seconds.
    const double utc = NowAsUTC(m_clock);
    m_clocks.Refresh(utc);
    ShowSelectedClock(utc);
}

std::uint32_t TWorldTimePage::NextRefreshDelay() const
{
    // Whole milliseconds, rounded as the clock texts round them; every zone is a whole number of seconds off UTC.
    const double utc = NowAsUTC(m_clock);
    // The fraction of the day is turned into whole milliseconds and reduced to those within the
    // second. Example: 12:00:00.250 is 0.5000028935 of a day, which is 43200250 ms; % 1000 gives
    // 250 and the delay is 750. A reading exactly on a second gives 0 and so a delay of 1000.
    const auto ms = static_cast<std::int64_t>(std::llround((utc - std::floor(utc)) * static_cast<double>(MsPerDay)))
        % MsPerSecond;
    return static_cast<std::uint32_t>(1000 - ms);
}

std::vector<TPageTask> TWorldTimePage::Tasks()
{
    // A one-second task whose next run is timed by NextRefreshDelay, so each run lands just after
    // a second begins.
    return { { QStringLiteral("RefreshWorldClocks"), 1000, [this] { RefreshWorldClocks(); },
        [this] { return NextRefreshDelay(); }, {} } };
}

int TWorldTimePage::SelectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Selection is single and by rows, so there is at most one selected row and the first is it.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TWorldTimePage::UpdateClockButtons()
{
    const bool selected = SelectedRow() >= 0;
    m_editButton->setEnabled(selected);
    m_deleteButton->setEnabled(selected);
}

void TWorldTimePage::ShowSelectedClock(double utc)
{
    // When nothing is selected, row -1 goes to SelectedClock as it is.
    const TSelectedClockTexts texts = m_clocks.SelectedClock(SelectedRow(), utc);
    m_timeLabel->SetTime(texts.time);
    // Texts are compared first, so an unchanged caption or zone is not set again every second.
    for (const auto& [label, text] : { std::pair { m_cpLabel, texts.caption }, { m_tzLabel, texts.zone } }) {
        if (label->text() != text) {
            label->setText(text);
        }
    }
}

void TWorldTimePage::SelectionChanged()
{
    UpdateClockButtons();
    ShowSelectedClock(NowAsUTC(m_clock));
}

void TWorldTimePage::NewClock()
{
    if (m_actions.newClock) {
        m_actions.newClock();
    }
}

void TWorldTimePage::EditClock()
{
    const int row = SelectedRow();
    // Nothing is selected, or no editor action has been set yet.
    if (row < 0 || !m_actions.editClock) {
        return;
    }
    // The clock and its zone of the selected row are handed to the editor.
    m_actions.editClock(m_clocks.ClockOf(row), m_clocks.ClockZone(row));
}

void TWorldTimePage::DeleteClock()
{
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // Taken before asking: ticks run under the box.
    const TXMLClockType clock = m_clocks.ClockOf(row);
    if (m_prompts.Ask(QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to delete this world clock?"),
            PromptService::Icon::Question, PromptService::Buttons::YesNo)
        != PromptService::Answer::Yes) {
        return;
    }
    // The clock read before the prompt is the one deleted, whatever row is selected once the
    // prompt closes.
    m_clocks.DeleteClockOf(clock);
    // Nothing stays selected after a delete; SelectionChanged then disables Edit and Delete and
    // refreshes the details.
    m_list->selectionModel()->clearSelection();
    SelectionChanged();
}

void TWorldTimePage::showEvent(QShowEvent* event)
{
    // No refresh while the main window is minimised.
    if (!window()->isMinimized()) {
        RefreshWorldClocks(); // fresh at once, not up to a second late
    }
    TFeaturePage::showEvent(event);
}
