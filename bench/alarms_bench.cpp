// The alarm step over the large document's 1000 alarms with none due, and rebuilding the Alarms page's list.
#include "alarms/alarm_check.h"
#include "alarms/alarm_list.h"
#include "alarms/ui/alarms_page.h"
#include "config/config_document.h"
#include "large_document.h"
#include "support/fake_alarm_sound.h"
#include "support/fake_alarm_windows.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Seconds per alarm as well as per pass.
void CountAlarms(benchmark::State& state, const TXMLAlarmType& alarms)
{
    // With kIsIterationInvariantRate the count is multiplied by the iterations and divided by the
    // time, and kInvert turns that rate back into seconds: 1000 alarms over 50 passes in 2 s give
    // 25000 per second, shown as 40 µs per alarm.
    state.counters["per_alarm"] = benchmark::Counter(
        alarms.Count(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The alarm list is read through the document on each call, so the document must outlive the list
// and the check built on it.
void BM_CheckAlarmsNoneDue(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    const auto alarms = [&document] { return document->Root().Alarm(); };
    FakeClock clock;
    // The large document's alarms sit at day 46000 plus a/1440 for a below 1000, so the last is at
    // 999 minutes, 16:39, and 21:30 is past all of them.
    clock.local = 46000.0 + 21.5 / 24; // 21:30, after the last alarm of the day
    FakeAlarmSound sound;
    FakeAlarmWindows windows;
    TAlarmList list({ clock, alarms, sound, windows, nullptr, QString(), QStringLiteral(":"), {}, {} });
    TAlarmCheck check(clock, alarms, list);
    // One check runs before timing, so the timed passes measure only the repeated step.
    check.CheckAlarms();
    for (auto _ : state) {
        clock.Advance(1000);
        check.CheckAlarms();
    }
    // A ringing alarm means a different path was timed, so the run is reported as failed rather
    // than counted.
    if (list.RingingCount() != 0) {
        state.SkipWithError("an alarm rang");
    }
    CountAlarms(state, alarms());
}
BENCHMARK(BM_CheckAlarmsNoneDue)->Unit(benchmark::kMillisecond);

void BM_RefreshAlarmList(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    const auto alarms = [&document] { return document->Root().Alarm(); };
    FakeClock clock;
    FakePromptService prompts;
    TAlarmsPage page(alarms, clock, prompts, QString(), QLocale::c());
    page.resize(600, 400);
    page.show();
    for (auto _ : state) {
        page.RefreshAlarmList();
        // Without processing events the repaint queued by the refresh would not be included in the
        // time.
        QCoreApplication::processEvents(); // the repaint it causes
    }
    CountAlarms(state, alarms());
}
BENCHMARK(BM_RefreshAlarmList)->Unit(benchmark::kMillisecond);

} // namespace
