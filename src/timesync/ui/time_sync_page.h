#pragma once

#include <QLocale>
#include <QWidget>

class Clock;
class DesktopLauncher;
class QLabel;
class QPushButton;
class TSyncProgressStrip;
class TTimeSync;

// The Time Sync page's controls: "Your time" and "Real time" in LCD digits, the status with its progress strip,
// the two buttons, the last and next synchronization, and the "Attention" frame with its two links. It shows what
// the controller holds and forwards the clicks.
class TTimeSyncPage : public QWidget
{
    Q_OBJECT

public:
    TTimeSyncPage(TTimeSync& sync, const Clock& clock, DesktopLauncher& launcher, QWidget* parent = nullptr);
    ~TTimeSyncPage() override;

    // The 100 ms display task: status, strip, both clocks and the schedule's texts.
    void UpdateSyncDisplay();
    // The 20 ms animation task: the strip's next step while it is visible.
    void AnimateSyncProgress();

    // Whether the display and the animation have something to show: the page, and the strip on it, are on screen
    // (the page is current and its window shown).
    bool DisplayVisible() const { return isVisible(); }
    bool StripVisible() const;

    TSyncProgressStrip* SyncAni() const { return m_syncAni; }

Q_SIGNALS:
    // The page or its strip was shown or hidden.
    void VisibilityChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* CreateClocks();
    QWidget* CreateStatus();
    QWidget* CreateButtons();
    QWidget* CreateSchedule();
    QWidget* CreateAttention();
    void SetText(QLabel* label, const QString& text);

    TTimeSync& m_sync;
    const Clock& m_clock;
    DesktopLauncher& m_launcher;
    const QLocale m_locale;
    const QString m_timeFormat;
    QLabel* m_crTimeLabel = nullptr;
    QLabel* m_realTimeLabel = nullptr;
    QLabel* m_syncStatusLabel = nullptr;
    TSyncProgressStrip* m_syncAni = nullptr;
    QLabel* m_lastSyncLabel = nullptr;
    QLabel* m_nextSyncLabel = nullptr;
};
