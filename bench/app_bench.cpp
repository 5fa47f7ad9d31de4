// The shell's periodic work over a large document: one scheduler pass, one main tick, and a save to disk; the help
// viewer's first opening and one search over every topic.
#include "app/config_store.h"
#include "app/help_search.h"
#include "app/scheduler.h"
#include "app/ui/help_form.h"
#include "app/ui/main_form.h"
#include "large_document.h"
#include "support/fake_activity_monitor.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"
#include "support/main_form_harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A configuration store loaded from a real file holding the large document. The folder is declared
// before the store, so the store is destroyed first and the temporary folder, removed with its
// contents, goes last.
struct LargeStore
{
    QTemporaryDir dir;
    std::unique_ptr<TConfigStore> store;

    LargeStore()
    {
        QFile file(dir.path() + QStringLiteral("/Config.xml"));
        file.open(QIODevice::WriteOnly);
        file.write(LargeDocument());
        file.close();
        // The store is given the folder with a trailing slash; the file written above is
        // Config.xml inside it.
        store = std::make_unique<TConfigStore>(dir.path() + QLatin1Char('/'));
        store->Load();
    }
};

void BM_SchedulerPass(benchmark::State& state)
{
    FakeClock clock;
    TScheduler scheduler(clock);
    int runs = 0;
    // The three tasks share one counter. The clock step of 20 per pass matches the shortest
    // interval.
    for (std::uint32_t interval : { 100u, 20u, 1000u }) {
        scheduler.AddTask(QStringLiteral("count"), interval, true, [&runs] { ++runs; });
    }
    for (auto _ : state) {
        clock.Advance(20);
        scheduler.Pass();
    }
    // Keeping the counter observable stops the increments from being dropped.
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_SchedulerPass);

void BM_MainTick(benchmark::State& state)
{
    LargeStore large;
    FakeClock clock;
    TScheduler scheduler(clock);
    FakePromptService prompts;
    FakeActivityMonitor activity;
    TMainTick mainTick(clock);
    TFirstShowActions firstShow;
    // The form is built on the same main tick before timing, so each timed tick runs with the form
    // and the large store in place.
    TMainForm form(
        { clock, scheduler, *large.store, prompts, activity, mainTick, firstShow }, PlaceholderPages(), false);
    for (auto _ : state) {
        clock.Advance(1000);
        mainTick.Tick();
    }
}
BENCHMARK(BM_MainTick)->Unit(benchmark::kMicrosecond);

void BM_SaveConfiguration(benchmark::State& state)
{
    LargeStore large;
    for (auto _ : state) {
        // Each pass writes the whole large document again; the returned error text is kept
        // observable.
        const QString error = large.store->Save();
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_SaveConfiguration)->Unit(benchmark::kMillisecond);

} // namespace

// Building and first showing of the main window with a theme (0: none, 3: the heaviest sheet), painted once.
void BM_ShowMainFormWithTheme(benchmark::State& state)
{
    // The theme number comes from the benchmark argument, so Arg(2) gives <Theme>2</Theme> in an
    // otherwise fixed configuration.
    const QByteArray document = "<Config><Configuration><LastActivePage>0</LastActivePage><StoreLastActive>1"
                                "</StoreLastActive><MinimizeToTray>1</MinimizeToTray><MinimizeOnStartup>0"
                                "</MinimizeOnStartup><Autosave>0</Autosave><DockForm>1</DockForm><NavigationBar>1"
                                "</NavigationBar><StatusBar>1</StatusBar><AutoStart>0</AutoStart><Theme>"
        + QByteArray::number(state.range(0)) + "</Theme></Configuration></Config>";
    MainFormHarness harness;
    harness.Load(document);
    for (auto _ : state) {
        // The form is rebuilt, shown and grabbed on each pass. The grab forces one paint, and the
        // reset destroys the form so the next pass starts from nothing.
        harness.Create();
        harness.form->show();
        benchmark::DoNotOptimize(harness.form->grab());
        harness.form.reset();
    }
}
BENCHMARK(BM_ShowMainFormWithTheme)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Building the viewer (reading and indexing every page) and showing its first topic, as the first F1 does.
void BM_HelpViewerFirstOpening(benchmark::State& state)
{
    for (auto _ : state) {
        // The form is constructed inside the loop, so each pass pays for reading and indexing the
        // pages again.
        THelpForm help;
        help.ShowTopic(QStringLiteral("What_is_Zentrova.htm"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(help.CurrentTopic());
    }
}
BENCHMARK(BM_HelpViewerFirstOpening)->Unit(benchmark::kMillisecond);

void BM_HelpSearchOverAllTopics(benchmark::State& state)
{
    // The viewer is built once outside the loop, so only the search over its topics is timed.
    const THelpForm help;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindHelpTopics(help.Topics(), QStringLiteral("set the clock automatically")));
    }
}
BENCHMARK(BM_HelpSearchOverAllTopics)->Unit(benchmark::kMicrosecond);
