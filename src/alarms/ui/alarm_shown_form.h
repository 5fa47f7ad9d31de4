#pragma once

#include "alarms/alarm_window.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

// The ringing window of one alarm: the time now, the alarm's title, Snooze and Stop. It has no Qt parent, so a
// dialog modal to the main window does not block it; it stays on top and appears without taking the focus, so keys
// typed elsewhere never answer it. Escape presses Snooze; Enter (Stop is the default button), the title bar's close
// and Alt+F4 answer Stop.
class TAlarmShownForm final : public QDialog, public TAlarmWindow
{
    Q_OBJECT

public:
    // mainForm: the window it is centred over when shown.
    explicit TAlarmShownForm(const QWidget& mainForm);

    void ShowRinging(const QString& title, const QString& timeText) override;
    void SetTimeText(const QString& timeText) override;
    void Raise() override;
    void reject() override;

    bool Snoozed() const { return m_snoozed; }
    QLabel* CrTimeLabel() const { return m_crTimeLabel; }
    QLabel* StatusLabel() const { return m_statusLabel; }
    QPushButton* SnoozeButton() const { return m_snoozeButton; }
    QPushButton* StopButton() const { return m_stopButton; }

Q_SIGNALS:
    // Emitted once, when the window is answered and hidden.
    void Answered(bool snoozed);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SnoozeButtonClick();
    void StopButtonClick();
    void Answer(bool snoozed);

    const QWidget& m_mainForm;
    QLabel* m_crTimeLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_snoozeButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    bool m_snoozed = false;
    bool m_answered = false;
};

// Makes the ringing windows and hands each answer to the ringing list after the window's handler has returned.
class TAlarmShownForms final : public QObject, public TAlarmWindows
{
    Q_OBJECT

public:
    explicit TAlarmShownForms(const QWidget& mainForm, QObject* parent = nullptr);

    std::unique_ptr<TAlarmWindow> Create(std::function<void(bool snoozed)> answered) override;

private:
    const QWidget& m_mainForm;
};
