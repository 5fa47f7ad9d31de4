#pragma once

#include "alarms/alarm_check.h"
#include "alarms/alarm_list.h"
#include "config/config_document.h"
#include "moment/calendar.h"
#include "support/fake_alarm_sound.h"
#include "support/fake_alarm_windows.h"
#include "support/fake_clock.h"
#include "support/fake_desktop_notifier.h"
#include "support/test_application.h"

#include <QStringList>

#include <memory>

// Wall-clock date-times by the calendar: Monday 8 December 2025 is day 45999.
inline double At(int year, int month, int day, int hour, int minute, double second = 0)
{
    return static_cast<double>(DayNumber(year, month, day)) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

// A document, the ringing list and the check over fake sound, windows, notifications and clock. Another sound and
// shipped sound may be given.
struct AlarmFixture
{
    explicit AlarmFixture(
        TAlarmSound* otherSound = nullptr, QString shippedSound = QStringLiteral("/program/Sound/Alarm.wav"))
        : list(TAlarmListServices { clock, [this] { return Alarms(); }, otherSound ? *otherSound : sound, windows,
            &notifier, std::move(shippedSound), QStringLiteral(":"), [this](const QString& text) { status << text; },
            [this] { ++refreshes; } })
    {
        EnsureApplication<QCoreApplication>();
    }

    TXMLAlarmType Alarms() const { return document->Root().Alarm(); }

    TXMLAlarmInfoType Add(const QString& title, double time, int kind, TWeekdays days = TWeekdays::All(),
        const QString& soundFile = QStringLiteral("/sounds/own.wav")) const
    {
        const TXMLAlarmInfoType alarm = Alarms().Add();
        alarm.SetTitle(title);
        alarm.SetTime(time);
        alarm.SetSound(soundFile);
        alarm.Occurence().SetKind(kind);
        alarm.Occurence().Days().SetWeekdays(days);
        return alarm;
    }

    // Sets the wall clock and moves the tick count on by tickMs, then runs the check.
    void CheckAt(double local, std::uint32_t tickMs = 1000)
    {
        clock.tick += tickMs;
        clock.local = local;
        check.CheckAlarms();
    }

    std::unique_ptr<TConfigDocument> document = TConfigDocument::FromBytes("<Config/>");
    FakeClock clock;
    FakeAlarmSound sound;
    FakeAlarmWindows windows;
    FakeDesktopNotifier notifier;
    QStringList status;
    int refreshes = 0;
    TAlarmList list;
    TAlarmCheck check { clock, [this] { return Alarms(); }, list };
};
