#pragma once

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

class QPushButton;
class TStopwatch;
class TStopwatchDisplay;

// The "Stop Watch" window: a fixed-size window above other windows that shows the stop watch and forwards the
// clicks. Its redraw runs once per frame of the screen that shows it, and only while something would change on
// screen: the window shown and not minimized, the watch running and not held by Lap. Each redraw shows the time
// read from the clock, so a late or skipped frame never puts the display behind.
class TStopwatchForm : public QWidget
{
    Q_OBJECT

public:
    TStopwatchForm(TStopwatch& stopwatch, const QString& separator, QWidget* parent = nullptr);

    // The menu's action: a hidden window is reset, placed over the main window and shown; an open one only comes
    // to the front.
    void ShowStopwatch(const QWidget& mainForm);

    bool Redrawing() const { return m_timer.isActive(); }
    // Milliseconds between redraws.
    int RedrawInterval() const { return m_timer.interval(); }
    // The redraw interval on a screen of that refresh rate (frames a second): one frame, at most 60 frames a
    // second; an unknown rate (0 or less) counts as 60.
    static int RedrawIntervalFor(qreal refreshRate);
    TStopwatchDisplay* Display() const { return m_display; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void StartButtonClick();
    void LapButtonClick();
    void ResetButtonClick();
    void StopwatchTimerTimer();
    // Paces the redraw by the screen that shows the window, and by its refresh rate while it shows it.
    void FollowScreen(QScreen* screen);
    // Captions, enabled states, the display and the redraw rule after every change.
    void Update();

    TStopwatch& m_stopwatch;
    TStopwatchDisplay* m_display = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_lapButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QTimer m_timer;
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_rateWatch;
};
