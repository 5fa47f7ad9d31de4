#pragma once

#include "alarms/alarm_rule.h"
#include "alarms/ui/alarm_form.h"
#include "alarms/ui/alarms_page.h"
#include "config/config_document.h"
#include "moment/calendar.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"
#include "support/test_application.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

// Made before any widget member of a fixture.
struct WithApplication
{
    WithApplication() { EnsureApplication<QApplication>(); }
};

// The Alarms page over a document of its own, in the C locale, with a Sound folder holding Alarm.wav.
struct PageFixture : WithApplication
{
    PageFixture()
    {
        QFile sound(SoundFolder() + QStringLiteral("/Alarm.wav"));
        sound.open(QIODevice::WriteOnly);
    }

    QString SoundFolder() const { return dir.path(); }
    QString DefaultSound() const { return SoundFolder() + QStringLiteral("/Alarm.wav"); }
    TXMLAlarmType Alarms() const { return document->Root().Alarm(); }

    TXMLAlarmInfoType Add(const QString& title, double time, int kind) const
    {
        const TXMLAlarmInfoType alarm = Alarms().Add();
        alarm.SetTitle(title);
        alarm.SetTime(time);
        alarm.SetSound(DefaultSound());
        alarm.Occurence().SetKind(kind);
        alarm.Occurence().Days().SetWeekdays(TWeekdays::All());
        return alarm;
    }

    // Runs action on the open dialog (once the event loop of exec() is running), then answers it with OK or
    // Cancel unless the action closed it.
    void WhileOpen(std::function<void(TAlarmForm&)> action, bool ok)
    {
        QTimer::singleShot(0, [this, action = std::move(action), ok] {
            TAlarmForm& form = page.Form();
            seenVisible = form.isVisible();
            action(form);
            if (form.isVisible()) {
                ok ? form.OkButtonClick() : form.reject();
            }
            if (form.isVisible()) {
                form.reject(); // the checks kept it open
            }
        });
    }

    void Select(int row) const { page.AlarmsListView()->setCurrentItem(page.AlarmsListView()->topLevelItem(row)); }

    static double At(int year, int month, int day, int hour, int minute, int second = 0)
    {
        return static_cast<double>(DayNumber(year, month, day)) + (hour * 3600 + minute * 60 + second) / 86400.0;
    }

    QTemporaryDir dir;
    std::unique_ptr<TConfigDocument> document = TConfigDocument::FromBytes("<Config/>");
    FakeClock clock;
    FakePromptService prompts;
    mutable TAlarmsPage page { [this] { return Alarms(); }, clock, prompts, SoundFolder(), QLocale::c() };
    bool seenVisible = false;
};
