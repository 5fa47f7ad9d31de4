/*
 * Builds the Time Sync page: two LCD clocks for the local and the corrected time, a status label
 * over a progress strip, two buttons, the schedule texts, and notes with links to system settings.
 * The page reads its state only through TTimeSync and Clock, and hands two periodic tasks to its
 * base class: one redraws the display, the other moves the strip. NextDisplayDelay paces the
 * display: every 100 ms while a run is started or waiting, otherwise just after the next second of
 * either clock. The strip is visible exactly while the status is Started, and its showing and
 * hiding are forwarded as the page's VisibilityChanged.
 */
#include "timesync/ui/time_sync_page.h"

#include "platform/clock.h"
#include "platform/desktop_launcher.h"
#include "platform/font_registry.h"
#include "timesync/time_sync.h"
#include "timesync/time_sync_display.h"
#include "timesync/ui/sync_progress_strip.h"
#include "widgets/link_label.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
constexpr int ClockPixelSize = 30;
constexpr int StatusPixelSize = 20;
constexpr std::uint32_t RunDisplayInterval = 100;
constexpr std::uint32_t AnimationInterval = 20;

TPageInfo TimeSyncPageInfo()
{
    return { QStringLiteral("TimeSync"), QStringLiteral("Time Sync"), QStringLiteral("Time S&ynchronization"),
        QStringLiteral("Time Synchronization"),
        QStringLiteral("Your PC clock will now be as accurate as an atomic one."), Artwork::Picture::TimeSync,
        QStringLiteral("Time_Sync_Screen.htm") };
}

// A label in the LCD font; a clock's is a TClockLabel, so that its second repaints only its changed digits.
template <typename Label = QLabel>
Label* LcdLabel(const QString& name, const QString& text, const QColor& colour, int pixelSize, QWidget* parent)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    // Pixel size rather than point size keeps the digits the same height in pixels on any screen
    // resolution.
    QFont font(QString::fromLatin1(LcdFontFamily));
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Texts as wide as a clock can show: every hour at hh:08:08 in the format, and the dashes.
QStringList ClockSamples(const QString& format, const QLocale& locale)
{
    QStringList samples { QString::fromLatin1(UnmeasuredTimeText) };
    for (int hour = 0; hour < 24; ++hour) {
        // Hour 13 gives (13 + 0.1333 + 0.0022) / 24, about 0.5473 days, shown as 13:08:08 or as
        // 1:08:08 PM in a 12-hour format. All 24 hours cover one- and two-digit hours and both
        // halves of the day.
        samples << TimeOfDayText((hour + 8.0 / 60 + 8.0 / 3600) / 24, format, locale);
    }
    return samples;
}

// A clock label keeps one size whatever it shows, so its text changing every second does not lay out the page.
void FixClockSize(QLabel* label, const QStringList& samples)
{
    const QFontMetrics metrics(label->font());
    int width = 0;
    for (const QString& sample : samples) {
        width = std::max(width, metrics.horizontalAdvance(sample));
    }
    // One average character of slack beyond the widest sample, and one line of the font in height.
    label->setFixedSize(width + metrics.averageCharWidth(), metrics.height());
}

QGroupBox* Frame(const QString& title, QWidget* content, QWidget* parent, Qt::Alignment alignment = {})
{
    auto* frame = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 0, 6, 4);
    layout->addWidget(content, 0, alignment);
    return frame;
}

} // namespace

TTimeSyncPage::TTimeSyncPage(TTimeSync& sync, const Clock& clock, DesktopLauncher& launcher, QWidget* parent)
    : TFeaturePage(TimeSyncPageInfo(), parent)
    , m_sync(sync)
    , m_clock(clock)
    , m_launcher(launcher)
    , m_locale(QLocale::system())
    , m_timeFormat(TimeFormatWithoutZone(m_locale.timeFormat(QLocale::LongFormat)))
{
    setObjectName(QStringLiteral("TimeSyncPage"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    // The clocks fill column 0 over rows 0 and 1, beside the status above the buttons. The
    // schedule and the notes span both columns, with an empty row 3 between them.
    grid->addWidget(CreateClocks(), 0, 0, 2, 1);
    grid->addWidget(CreateStatus(), 0, 1);
    grid->addWidget(CreateButtons(), 1, 1);
    grid->addWidget(CreateSchedule(), 2, 0, 1, 2);
    grid->setRowStretch(3, 1); // spare height goes between the schedule and the notes
    grid->addWidget(CreateAttention(), 4, 0, 1, 2);
    // Column 0 takes the spare width, so the status and buttons column keeps its natural size.
    grid->setColumnStretch(0, 1);
}

TTimeSyncPage::~TTimeSyncPage()
{
    // The base class hides the strip while it takes the page down; that is no news for anyone.
    disconnect(m_syncAni, nullptr, this, nullptr);
}

QWidget* TTimeSyncPage::CreateClocks()
{
    auto* clocks = new QWidget(this);
    auto* layout = new QVBoxLayout(clocks);
    layout->setContentsMargins(0, 0, 0, 0);
    // Start texts only. UpdateSyncDisplay replaces them, and FixClockSize below sets the size for
    // good.
    m_crTimeLabel = LcdLabel<TClockLabel>(
        QStringLiteral("CrTimeLabel"), QStringLiteral("00:00:00"), Navy, ClockPixelSize, clocks);
    m_realTimeLabel = LcdLabel<TClockLabel>(
        QStringLiteral("RealTimeLabel"), QString::fromLatin1(UnmeasuredTimeText), Navy, ClockPixelSize, clocks);
    const QStringList samples = ClockSamples(m_timeFormat, m_locale);
    // One sample list for both clocks, so they get the same size and line up.
    for (QLabel* clock : { m_crTimeLabel, m_realTimeLabel }) {
        FixClockSize(clock, samples);
    }
    layout->addWidget(Frame(QStringLiteral(" Your time "), m_crTimeLabel, clocks, Qt::AlignCenter));
    layout->addWidget(Frame(QStringLiteral(" Real time "), m_realTimeLabel, clocks, Qt::AlignCenter));
    return clocks;
}

QWidget* TTimeSyncPage::CreateStatus()
{
    auto* status = new QWidget(this);
    auto* layout = new QVBoxLayout(status);
    layout->setContentsMargins(0, 0, 0, 0);
    m_syncStatusLabel = LcdLabel(QStringLiteral("SyncStatusLabel"), QString(), Green, StatusPixelSize, status);
    // The status is empty before the first run. The minimum height keeps that row from collapsing.
    m_syncStatusLabel->setMinimumHeight(StatusPixelSize + 6);
    auto* strip = new TSyncProgressFrame(status);
    m_syncAni = strip->Strip();
    // Hidden until a status of Started. From then on only UpdateSyncDisplay changes it.
    m_syncAni->hide();
    connect(m_syncAni, &TSyncProgressStrip::VisibilityChanged, this, &TTimeSyncPage::VisibilityChanged);
    layout->addWidget(m_syncStatusLabel);
    layout->addWidget(strip, 0, Qt::AlignHCenter);
    return Frame(QStringLiteral(" Status "), status, this);
}

QWidget* TTimeSyncPage::CreateButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QVBoxLayout(buttons);
    layout->setContentsMargins(0, 4, 0, 0);
    // Alt+G opens the General menu; T is free on the page and on the menu line.
    auto* getTime = new QPushButton(QStringLiteral("Get &Time"), buttons);
    getTime->setObjectName(QStringLiteral("GetTimeButton"));
    getTime->setToolTip(QStringLiteral("Click to get the current time (this does not synchronize)"));
    connect(getTime, &QPushButton::clicked, this, [this] { Request(&TTimeSync::RequestGetTime); });
    auto* synchronize = new QPushButton(QStringLiteral("S&ynchronize"), buttons);
    synchronize->setObjectName(QStringLiteral("SynchronizeButton"));
    synchronize->setToolTip(QStringLiteral("Synchronize your PC's clock. Internet connection needed."));
    connect(synchronize, &QPushButton::clicked, this, [this] { Request(&TTimeSync::RequestSync); });
    layout->addWidget(getTime);
    layout->addWidget(synchronize);
    layout->addStretch(1);
    return buttons;
}

QWidget* TTimeSyncPage::CreateSchedule()
{
    auto* schedule = new QWidget(this);
    auto* layout = new QGridLayout(schedule);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setHorizontalSpacing(8);
    m_lastSyncLabel = new QLabel(schedule);
    m_lastSyncLabel->setObjectName(QStringLiteral("LastSyncLabel"));
    m_nextSyncLabel = new QLabel(schedule);
    m_nextSyncLabel->setObjectName(QStringLiteral("NextSyncLabel"));
    for (QLabel* value : { m_lastSyncLabel, m_nextSyncLabel }) {
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
    }
    layout->addWidget(new QLabel(QStringLiteral("Last time synchronized:"), schedule), 0, 0);
    layout->addWidget(m_lastSyncLabel, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Next time for synchronization:"), schedule), 1, 0);
    layout->addWidget(m_nextSyncLabel, 1, 1);
    layout->setColumnStretch(1, 1);
    return schedule;
}

QWidget* TTimeSyncPage::CreateAttention()
{
    auto* attention = new QGroupBox(QStringLiteral("Attention"), this);
    auto* layout = new QGridLayout(attention);
    layout->setContentsMargins(8, 2, 8, 4);
    layout->setHorizontalSpacing(12);
    const QString texts[] = {
        QStringLiteral("Time Synchronization depends on the Time Zone currently selected for your PC. If it is not "
                       "set correctly the synchronization will not work properly."),
        QStringLiteral("You need a connection to Internet in order to perform time synchronization."),
    };
    auto* zone = new TLinkLabel(QStringLiteral("Change Time Zone Now"), attention);
    zone->setObjectName(QStringLiteral("ChangeTimeZoneLink"));
    connect(zone, &TLinkLabel::Clicked, this, [this] { m_launcher.OpenDateTimeSettings(); });
    auto* connectNow = new TLinkLabel(QStringLiteral("Connect Now"), attention);
    connectNow->setObjectName(QStringLiteral("ConnectLink"));
    connect(connectNow, &TLinkLabel::Clicked, this, [this] { m_launcher.OpenNetworkSettings(); });
    QWidget* const links[] = { zone, connectNow };
    // Each row pairs a note with its link: the time zone first, then the connection.
    for (int row = 0; row < 2; ++row) {
        auto* text = new QLabel(texts[row], attention);
        text->setWordWrap(true);
        layout->addWidget(text, row, 0);
        layout->addWidget(links[row], row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    layout->setColumnStretch(0, 1);
    return attention;
}

// The member pointer picks which button's request runs. It returns at once, and the run goes on in
// the worker.
void TTimeSyncPage::Request(void (TTimeSync::*request)())
{
    (m_sync.*request)();
    Q_EMIT TasksWanted(); // show the run at once, not at the next second
}

void TTimeSyncPage::SetText(QLabel* label, const QString& text)
{
    // Set only on change, since this runs every 100 ms during a run and about once a second
    // otherwise.
    if (label->text() != text) {
        label->setText(text);
    }
}

void TTimeSyncPage::UpdateSyncDisplay()
{
    const TSyncState state = m_sync.State();
    // The strip appears once BeginRun has set Started and goes away at the first redraw after
    // EndRun.
    m_syncAni->setVisible(state.status == TTimeSync::Started);
    SetText(m_syncStatusLabel, state.status);
    // The reason may name the server as Config.xml holds it: escaped, so that a tag in the name shows as typed.
    const QString why = state.why.isEmpty() ? QString() : Qt::convertFromPlainText(state.why);
    if (m_syncStatusLabel->toolTip() != why) {
        m_syncStatusLabel->setToolTip(why);
    }
    // One reading of the clock for both labels, so the two clocks show the same instant.
    const double now = m_clock.LocalNow();
    m_crTimeLabel->SetTime(TimeOfDayText(now, m_timeFormat, m_locale));
    m_realTimeLabel->SetTime(RealTimeText(now, state.offset, m_timeFormat, m_locale));
    // Both texts stay empty until the schedule's first check.
    SetText(m_lastSyncLabel, m_sync.LastSyncText());
    SetText(m_nextSyncLabel, m_sync.NextSyncText());
}

std::uint32_t TTimeSyncPage::NextDisplayDelay() const
{
    const TSyncState state = m_sync.State();
    // The pending command covers the gap between Post and BeginRun, while the status still shows
    // the previous run. Polling at 100 ms then catches Started promptly.
    if (state.status == TTimeSync::Started || m_sync.PendingCommand() != TSyncCommand::None) {
        return RunDisplayInterval;
    }
    const double now = m_clock.LocalNow();
    // Example: at 12:00:00.250 the local clock needs 751 ms. If the corrected clock reads
    // 12:00:03.900, it needs 101 ms, so the wait is 101 ms. The next call computes the local
    // clock's wait afresh.
    std::uint32_t delay = UntilNextSecond(now);
    if (state.offset != TTimeSync::UnmeasuredOffset) {
        delay = std::min(delay, UntilNextSecond(now - state.offset));
    }
    return delay;
}

std::vector<TPageTask> TTimeSyncPage::Tasks()
{
    // The display task, every 100 ms, also hands over NextDisplayDelay. The animation task, every
    // 20 ms, hands over StripVisible.
    return {
        { QStringLiteral("UpdateSyncDisplay"), RunDisplayInterval, [this] { UpdateSyncDisplay(); },
            [this] { return NextDisplayDelay(); }, {} },
        { QStringLiteral("AnimateSyncProgress"), AnimationInterval, [this] { AnimateSyncProgress(); }, {},
            [this] { return StripVisible(); } },
    };
}

void TTimeSyncPage::AnimateSyncProgress()
{
    // Checked again, since the strip may have been hidden since the task was scheduled. A hidden
    // strip keeps its position.
    if (StripVisible()) {
        m_syncAni->Animate();
    }
}

bool TTimeSyncPage::StripVisible() const
{
    // isVisible is false also while the page or its window is hidden, not only after the strip's
    // own hide().
    return m_syncAni->isVisible();
}

void TTimeSyncPage::showEvent(QShowEvent* event)
{
    UpdateSyncDisplay(); // fresh at once, not up to one display period late
    TFeaturePage::showEvent(event);
}
