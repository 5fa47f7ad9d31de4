/*
 * The stop watch's window: three buttons drive the TStopwatch, and a precise timer redraws the
 * display at the screen's refresh rate, at most 60 times a second. Update alone sets the button
 * states and starts or stops the timer. The timer runs only while the window is visible and not
 * minimised, counting, and not held by Lap. Show, hide and window-state changes all call Update.
 * FollowScreen keeps the interval matched to the screen that the window is on.
 */
#include "stopwatch/ui/stopwatch_form.h"

#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_display.h"
#include "widgets/artwork.h"
#include "widgets/center_on_main_form.h"
#include "widgets/da_panel.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace {

// No screen needs more; a faster one shows every redraw all the same.
constexpr qreal MostFramesPerSecond = 60;

QPushButton* Button(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    return button;
}

} // namespace

TStopwatchForm::TStopwatchForm(TStopwatch& stopwatch, const QString& separator, QWidget* parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowStaysOnTopHint)
    , m_stopwatch(stopwatch)
{
    setObjectName(QStringLiteral("StopwatchForm"));
    setWindowTitle(QStringLiteral("Stop Watch"));
    setWindowIcon(Artwork::ProgramIcon());

    auto* header = new TPageHeader(Artwork::PagePicture(Artwork::Picture::WorkTimer), QStringLiteral("Stop Watch"),
        QStringLiteral("Ready, Steady, Go!"), this);
    header->SetHelpVisible(false);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("ThePanel"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    m_display = new TStopwatchDisplay(separator, panel);
    panelLayout->addWidget(m_display);

    m_startButton
        = Button(QStringLiteral("StartButton"), QStringLiteral("&Start"), QStringLiteral("Start the timer"), this);
    m_lapButton = Button(QStringLiteral("LapButton"), QStringLiteral("&Lap"),
        QStringLiteral("Hold the current time but do not stop the timer"), this);
    m_resetButton
        = Button(QStringLiteral("ResetButton"), QStringLiteral("&Reset"), QStringLiteral("Reset the timer"), this);
    connect(m_startButton, &QPushButton::clicked, this, &TStopwatchForm::StartButtonClick);
    connect(m_lapButton, &QPushButton::clicked, this, &TStopwatchForm::LapButtonClick);
    connect(m_resetButton, &QPushButton::clicked, this, &TStopwatchForm::ResetButtonClick);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_startButton);
    buttons->addWidget(m_lapButton);
    buttons->addWidget(m_resetButton);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(panel);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);
    setFixedSize(sizeHint());

    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(RedrawIntervalFor(0));
    connect(&m_timer, &QTimer::timeout, this, &TStopwatchForm::StopwatchTimerTimer);
    Update();
}

// Examples: 0 or an unknown rate falls back to 60, giving ceil(16.67) = 17 ms; 144 Hz is capped to
// 60, giving 17 ms; 50 Hz gives 20 ms.
int TStopwatchForm::RedrawIntervalFor(qreal refreshRate)
{
    const qreal rate = refreshRate > 0 && refreshRate < MostFramesPerSecond ? refreshRate : MostFramesPerSecond;
    // Rounded up, so that the redraw never outpaces the screen.
    return static_cast<int>(std::ceil(1000 / rate));
}

void TStopwatchForm::FollowScreen(QScreen* screen)
{
    // At most one refreshRateChanged connection exists, since the old screen's is dropped before
    // the new one is made.
    if (screen != m_screen) {
        disconnect(m_rateWatch);
        m_screen = screen;
        if (screen) {
            m_rateWatch = connect(screen, &QScreen::refreshRateChanged, this,
                [this](qreal rate) { m_timer.setInterval(RedrawIntervalFor(rate)); });
        }
    }
    // Set even when the screen is unchanged, because each show calls this again.
    m_timer.setInterval(RedrawIntervalFor(screen ? screen->refreshRate() : 0));
}

void TStopwatchForm::ShowStopwatch(const QWidget& mainForm)
{
    // A hidden window is reset to zero before it shows; one already visible keeps its count and is
    // only brought forward.
    if (!isVisible()) {
        m_stopwatch.ShowReset();
        setWindowState(windowState() & ~Qt::WindowMinimized);
        CenterOnMainForm(*this, mainForm);
        show(); // its show event updates the buttons and the redraw
    }
    raise();
    activateWindow();
}

void TStopwatchForm::StartButtonClick()
{
    m_stopwatch.StartStop();
    Update();
}

void TStopwatchForm::LapButtonClick()
{
    m_stopwatch.ToggleLap();
    // While the lap is held, the count runs on but m_text keeps the held time, since Update stops
    // the timer.
    if (!m_stopwatch.LapHeld()) {
        m_stopwatch.DrawElapsed(); // released: the running time at once
    }
    Update();
}

void TStopwatchForm::ResetButtonClick()
{
    m_stopwatch.Reset();
    Update();
}

void TStopwatchForm::StopwatchTimerTimer()
{
    // Each tick draws the current count; SetText repaints only the cells that changed.
    m_display->SetText(m_stopwatch.DrawElapsed());
}

void TStopwatchForm::Update()
{
    const bool running = m_stopwatch.Running();
    m_startButton->setText(running ? QStringLiteral("&Stop") : QStringLiteral("&Start"));
    m_lapButton->setEnabled(running);
    m_resetButton->setEnabled(!running);
    const bool seen = isVisible() && !isMinimized();
    // Otherwise the timer stops and the display keeps the last drawn text, which is the stopped or
    // held time.
    if (seen && running && !m_stopwatch.LapHeld()) {
        if (!m_timer.isActive()) {
            m_stopwatch.DrawElapsed(); // shown again: the running time at once
            m_timer.start();
        }
    } else {
        m_timer.stop();
    }
    // The text drawn last, which after Reset is zero and after Stop is the stopped time.
    m_display->SetText(m_stopwatch.Text());
}

void TStopwatchForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* window = windowHandle()) {
        // UniqueConnection, because each show runs this again on the same window.
        connect(window, &QWindow::screenChanged, this, &TStopwatchForm::FollowScreen, Qt::UniqueConnection);
        FollowScreen(window->screen());
    }
    Update();
}

void TStopwatchForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Update();
}

void TStopwatchForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Minimising stops the redraw and restoring restarts it, through Update's visibility test.
    if (event->type() == QEvent::WindowStateChange) {
        Update();
    }
}
