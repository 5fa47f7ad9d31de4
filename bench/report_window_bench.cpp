// The Work Report window over the large document (200 projects x 200 sessions), offscreen: made, shown, filled by
// its first refresh and painted once, for a month (200 bar sets of 30 days) and for the whole year of sessions.
#include "app/scheduler.h"
#include "config/config_document.h"
#include "large_document.h"
#include "reports/ui/report_window.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

// Opens the window on the span row; with a chosen range, the year 2023 that holds the document's sessions.
void OpenWindow(benchmark::State& state, int spanRow)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    FakeClock clock;
    clock.local = 45092.5; // 15 June 2023, 12:00 on both readings
    clock.utc = 45092.5;
    FakePromptService prompts;
    TScheduler scheduler(clock);
    for (auto _ : state) {
        TReportWindow window([&document] { return document->Root(); }, clock, scheduler, prompts);
        window.FromEdit()->setDate(QDate(2023, 1, 1));
        window.ToEdit()->setDate(QDate(2023, 12, 31));
        window.SpanBox()->setCurrentIndex(spanRow);
        window.show();
        scheduler.Pass();
        benchmark::DoNotOptimize(window.grab().width());
    }
}

void BM_OpenReportWindowMonth(benchmark::State& state)
{
    OpenWindow(state, TReportWindow::ThisMonthRow);
}
BENCHMARK(BM_OpenReportWindowMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenReportWindowYear(benchmark::State& state)
{
    OpenWindow(state, TReportWindow::ChosenRangeRow);
}
BENCHMARK(BM_OpenReportWindowYear)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
