#pragma once

#include "app/ui/feature_page.h"
#include "widgets/clock_label.h"

#include <QLocale>

class Clock;
class DesktopLauncher;
class QLabel;
class QPushButton;
class TSyncProgressStrip;
class TTimeSync;

// The Time Sync page's controls: "Your time" and "Real time" in LCD digits, the status with its progress strip,
// the two buttons, the last and next synchronization, and the "Attention" frame with its two links. It shows what
// the controller holds and forwards the clicks.
class TTimeSyncPage : public TFeaturePage
{
    Q_OBJECT

public:
    TTimeSyncPage(TTimeSync& sync, const Clock& clock, DesktopLauncher& launcher, QWidget* parent = nullptr);
    ~TTimeSyncPage() override;

    // The display task: status, strip, both clocks and the schedule's texts. It runs just after each second of
    // either clock begins, and every 100 ms while a run is on its way.
    void UpdateSyncDisplay();
    // The 20 ms animation task: the strip's next step while it is visible.
    void AnimateSyncProgress();
    // Milliseconds until the display next has something new to show.
    std::uint32_t NextDisplayDelay() const;

    std::vector<TPageTask> Tasks() override;

    // Whether the display and the animation have something to show: the page, and the strip on it, are on screen
    // (the page is current and its window shown).
    bool DisplayVisible() const { return isVisible(); }
    bool StripVisible() const;

    TSyncProgressStrip* SyncAni() const { return m_syncAni; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* CreateClocks();
    QWidget* CreateStatus();
    QWidget* CreateButtons();
    QWidget* CreateSchedule();
    QWidget* CreateAttention();
    void SetText(QLabel* label, const QString& text);
    void Request(void (TTimeSync::*request)());

    TTimeSync& m_sync;
    const Clock& m_clock;
    DesktopLauncher& m_launcher;
    const QLocale m_locale;
    const QString m_timeFormat;
    TClockLabel* m_crTimeLabel = nullptr;
    TClockLabel* m_realTimeLabel = nullptr;
    QLabel* m_syncStatusLabel = nullptr;
    TSyncProgressStrip* m_syncAni = nullptr;
    QLabel* m_lastSyncLabel = nullptr;
    QLabel* m_nextSyncLabel = nullptr;
};
