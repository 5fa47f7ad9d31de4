#pragma once

#include <QTimer>
#include <QWidget>

class QPushButton;
class TStopwatch;
class TStopwatchDisplay;

// The "Stop Watch" window: a fixed-size window above other windows that shows the stop watch and forwards the
// clicks. Its 10 ms redraw runs only while something would change on screen: the window shown and not minimized,
// the watch running and not held by Lap.
class TStopwatchForm : public QWidget
{
    Q_OBJECT

public:
    TStopwatchForm(TStopwatch& stopwatch, const QString& separator, QWidget* parent = nullptr);

    // The menu's action: a hidden window is reset, placed over the main window and shown; an open one only comes
    // to the front.
    void ShowStopwatch(const QWidget& mainForm);

    bool Redrawing() const { return m_timer.isActive(); }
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
    // Captions, enabled states, the display and the redraw rule after every change.
    void Update();

    TStopwatch& m_stopwatch;
    TStopwatchDisplay* m_display = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_lapButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QTimer m_timer;
};
