#pragma once

#include "alarms/alarm_rule.h"
#include "alarms/alarm_window.h"
#include "config/alarm_records.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Clock;
class DesktopNotifier;
class TAlarmSound;

// What the ringing list works with; all of it outlives the list.
struct TAlarmListServices
{
    const Clock& clock;
    std::function<TXMLAlarmType()> alarms; // the document's Alarm collection, asked afresh each time
    TAlarmSound& sound;
    TAlarmWindows& windows;
    DesktopNotifier* notifier = nullptr; // none: no desktop notifications
    QString shippedSound; // the sound shipped with the program, played when an alarm's own file fails
    QString timeSeparator = QStringLiteral(":"); // between the fields of the ringing window's clock
    std::function<void(const QString&)> showStatusText;
    std::function<void()> refreshAlarmList;
};

// The alarms ringing now, each in a window of its own, and what Snooze and Stop do to their records. Ringing does
// not wait: ShowAlarm opens the window and returns, and the answer applies its outcome when it comes, so alarms
// found due together ring together and each answer takes effect at once, in whatever order they come.
class TAlarmList : public QObject
{
    Q_OBJECT

public:
    static constexpr std::int64_t SnoozeMs = 5 * 60000;
    static constexpr std::uint32_t DisplayIntervalMs = 100;
    static inline const QString ResourceSound = QStringLiteral(":/sounds/Alarm.wav");

    explicit TAlarmList(TAlarmListServices services, QObject* parent = nullptr);
    ~TAlarmList() override;

    // Rings a record found due for moment, unless it is ringing now or has already rung for that moment.
    void ShowAlarm(const TXMLAlarmInfoType& alarm, TWallMs moment);
    bool IsRinging(const TXMLAlarmInfoType& alarm) const;
    int RingingCount() const { return static_cast<int>(m_entries.size()); }

    // The answers: Snooze rings a once alarm again 5 minutes after its time (5 minutes after now when that has
    // passed) and adds a once alarm 5 minutes after the moment a regular one rang for; Stop deletes a once alarm.
    // A record whose Time or Kind was changed while it rang is left as edited.
    void SnoozeAlarm(const TXMLAlarmInfoType& alarm);
    void StopAlarm(const TXMLAlarmInfoType& alarm);
    // The program ends: every ringing alarm is answered with Stop, the latest first.
    void StopAll();

    // The windows' clock and the repetition of the sounds; runs every 100 ms while anything rings.
    void UpdateRingingDisplay();

private:
    struct TAlarmShown;

    void FinishAlarm(const TXMLAlarmInfoType& alarm, bool stopped);
    void Snooze(const TAlarmShown& entry, double now) const;
    void PlayNext(TAlarmShown& entry);
    bool RangFor(const TXMLAlarmInfoType& alarm, TWallMs moment);
    void ForgetOldRinging();
    void OnNotificationActivated(quint64 id);
    QString TimeText() const;

    TAlarmListServices m_services;
    std::vector<std::unique_ptr<TAlarmShown>> m_entries; // in the order they began to ring
    struct TRang
    {
        TXMLAlarmInfoType alarm;
        TWallMs moment;
        std::uint32_t tick;
    };
    std::vector<TRang> m_rang; // the moment each record last rang for, kept 3 hours by the tick count
    QTimer m_display;
    std::uint64_t m_playSequence = 0;
};
