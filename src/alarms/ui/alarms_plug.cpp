/*
 * Connects the alarms to the shell. The page is added at once. The ringing windows, notifier,
 * sound, ringing list and check are made as one window part once the main window exists.
 * TAlarmsFeature records where each lives; its list and check pointers stay null until the part is
 * made, so the tick step and the exit action test them before use. At the first showing the page
 * fills its buttons and list, and both menu items open a new alarm.
 */
#include "alarms/ui/alarms_plug.h"

#include "alarms/alarm_check.h"
#include "alarms/alarm_list.h"
#include "alarms/alarm_texts.h"
#include "alarms/player_alarm_sound.h"
#include "alarms/ui/alarm_shown_form.h"
#include "alarms/ui/alarms_page.h"
#include "app/config_store.h"
#include "app/ui/main_form.h"
#include "app/ui/shell.h"
#include "platform/desktop_notifier.h"
#include "sounds/shipped_sounds.h"

#include <QLocale>

namespace {

// What the alarms make once the main window exists, in the order they are made.
struct TAlarmsWindowPart final : TWindowPart
{
    // Members are built in declaration order, so windows, notifier and sound exist before list
    // uses them, and list exists before check; they are destroyed in reverse order, check first.
    TAlarmsWindowPart(TShell& shell, const Clock& clock, const std::function<TXMLAlarmType()>& alarms,
        TSoundPlayer& player, const QString& soundFolder, TAlarmsPage& page)
        : windows(shell.Window())
        , notifier(CreateDesktopNotifier())
        , sound(player)
        , list({ clock, alarms, sound, windows, notifier.get(), soundFolder + QLatin1String(AlarmFileName),
              TimeSeparator(QLocale::system()), [&shell](const QString& text) { shell.ShowStatusText(text); },
              [&page] { page.RefreshAlarmList(); } })
        , check(clock, alarms, list)
    { }

    TAlarmShownForms windows;
    std::unique_ptr<DesktopNotifier> notifier;
    TPlayerAlarmSound sound;
    TAlarmList list;
    TAlarmCheck check;
};

} // namespace

std::vector<TMenuItem> AlarmsMenuItems()
{
    return {
        { AddAlarmCommand, TMenuPlace::General, 120, QStringLiteral("Add an Alarm"), QStringLiteral("AddAlarmItem") },
        { AddAlarmCommand, TMenuPlace::Tray, 220, QStringLiteral("Add new Alarm"), QStringLiteral("TrayAddAlarmItem") },
    };
}

std::unique_ptr<TAlarmsFeature> PlugAlarms(TShell& shell, TConfigStore& store, const Clock& clock,
    PromptService& prompts, TSoundPlayer& player, const QString& soundFolder)
{
    auto feature = std::make_unique<TAlarmsFeature>();
    // Reads the document's Alarm on every call, so the page, list and check see the document's
    // current state.
    const std::function<TXMLAlarmType()> alarms = [&store] { return store.Config().Alarm(); };
    auto page = std::make_unique<TAlarmsPage>(alarms, clock, prompts, soundFolder, QLocale::system());
    TAlarmsPage& view = *page;
    feature->page = &view;
    shell.AddPage(AlarmsOrder::Page, std::move(page));

    TAlarmsFeature& owner = *feature;
    // The factory runs later, so alarms and soundFolder are captured by copy; shell, clock, player
    // and owner are captured by reference and must outlive the window part.
    shell.AddWindowPart([&shell, &clock, alarms, &player, soundFolder, &owner](TMainForm&) {
        auto part = std::make_unique<TAlarmsWindowPart>(shell, clock, alarms, player, soundFolder, *owner.page);
        owner.list = &part->list;
        owner.check = &part->check;
        return part;
    });
    // Before the window part exists the step does nothing.
    shell.Tick().Add(AlarmsOrder::CheckAlarms, MakeTickStep(QStringLiteral("CheckAlarms"), [&owner] {
        if (owner.check) {
            owner.check->CheckAlarms();
        }
    }));
    shell.FirstShow().Add(
        AlarmsOrder::UpdateAlarmButtons, QStringLiteral("UpdateAlarmButtons"), [&view] { view.UpdateAlarmButtons(); });
    shell.FirstShow().Add(
        AlarmsOrder::RefreshAlarmList, QStringLiteral("RefreshAlarmList"), [&view] { view.RefreshAlarmList(); });
    shell.AddCommand(AddAlarmCommand, AlarmsMenuItems(), [&view] { view.NewAlarm(); });
    // At exit every ringing alarm is stopped, provided the ringing list was made.
    shell.ExitActions().Add(AlarmsOrder::AnswerRingingAlarms, QStringLiteral("AnswerRingingAlarms"), [&owner] {
        if (owner.list) {
            owner.list->StopAll();
        }
    });
    return feature;
}
