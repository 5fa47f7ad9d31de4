// The world clocks' page task (the list and the selected clock) over 500 clocks spread over every zone of the
// system's table plus a few unknown keys: a scheduler pass a second later with the page current (offscreen,
// painting excluded) and with another page current; and FillWorldClockList of the same clocks.
#include "app/scheduler.h"
#include "app/ui/page_control.h"
#include "config/config_document.h"
#include "platform/prompt.h"
#include "support/fake_clock.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/ui/world_time_page.h"
#include "worldtime/world_clock_list.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Clocks = 500;
// With 500 clocks and one unknown key every 50, clocks 0, 50, …, 450 get an unknown key: 10 of the
// 500. main prints both numbers before the runs.
constexpr int UnknownEvery = 50;

// Answers every question with No and every text or file choice with nothing, so no call waits on a
// user.
class TNoPrompts final : public PromptService
{
public:
    Answer Ask(const QString&, const QString&, Icon, Buttons) override { return Answer::No; }
    std::optional<QString> InputText(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> ChooseOpenFile(const FileChoice&) override { return {}; }
};

// Builds the whole setup once per benchmark. The members are declared so that the clock, prompts,
// zones, document and list are built before, and destroyed after, the scheduler and the control
// that use them. The world time page sits at index 0 and a plain page at index 1.
struct TWorld
{
    FakeClock clock;
    TNoPrompts prompts;
    std::unique_ptr<TRegistryTimeZones> zones;
    std::unique_ptr<TConfigDocument> document;
    std::unique_ptr<TWorldClockList> list;
    std::unique_ptr<TScheduler> scheduler;
    std::unique_ptr<TPageControl> control;
    TWorldTimePage* page = nullptr; // owned by the control

    TWorld()
    {
        clock.utc = 46174.5; // 1 June 2026, 12:00 UTC
        zones = std::make_unique<TRegistryTimeZones>(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
        QByteArray markup("<Config><WorldTime>");
        for (int c = 0; c < Clocks; ++c) {
            // Every UnknownEvery-th clock, and every clock when the table is empty, gets a key no
            // zone has. The rest cycle through the table by index: with a table of 130 zones,
            // clock 131 takes zone 131 % 130 = 1.
            const QByteArray key = c % UnknownEvery == 0 || zones->Count() == 0
                ? "Unknown Zone " + QByteArray::number(c)
                : zones->Items(c % zones->Count()).KeyName().toUtf8();
            markup += "<Clock><TimeZone>" + key + "</TimeZone><Caption>Clock " + QByteArray::number(c)
                + "</Caption></Clock>";
        }
        markup += "</WorldTime></Config>";
        document = TConfigDocument::FromBytes(markup);
        // The list is given a getter that reads document at each call, so document must outlive
        // list. A fixed locale is passed rather than the system's.
        list = std::make_unique<TWorldClockList>(
            *zones, [this] { return document->Root().WorldTime(); }, QLocale(QLocale::English, QLocale::UnitedStates));
        std::vector<std::unique_ptr<TFeaturePage>> pages;
        auto world = std::make_unique<TWorldTimePage>(*list, clock, prompts);
        // The raw pointer is taken before the page moves into the vector; it stays valid as long
        // as control owns the page.
        page = world.get();
        pages.push_back(std::move(world));
        pages.push_back(std::make_unique<TFeaturePage>(
            TPageInfo { QStringLiteral("Other"), {}, {}, {}, {}, Artwork::Picture::Alarms, {} }));
        scheduler = std::make_unique<TScheduler>(clock);
        control = std::make_unique<TPageControl>(std::move(pages));
        // Whenever the control signals that its tasks may have changed, it updates them at once,
        // so a page switch reaches the scheduler without a separate call.
        QObject::connect(
            control.get(), &TPageControl::TasksMayHaveChanged, control.get(), [this] { control->UpdateTasks(true); });
        control->resize(600, 400);
        control->show();
        page->FillWorldClockList();
        // Row 7 is selected so that the task also has a selected clock to update.
        page->WorldTimeLV()->selectionModel()->select(
            list->index(7, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Tasks are registered, updated and run once here, so the first measured pass is not the
        // first pass ever.
        control->RegisterTasks(*scheduler);
        control->UpdateTasks(true);
        scheduler->Pass();
    }
};

void BM_WorldClockTickVisible(benchmark::State& state)
{
    TWorld world;
    for (auto _ : state) {
        world.clock.Advance(1000);
        world.scheduler->Pass();
    }
}
BENCHMARK(BM_WorldClockTickVisible)->Unit(benchmark::kMicrosecond);

void BM_WorldClockTickHidden(benchmark::State& state)
{
    TWorld world;
    // Page 1 is the plain page, so the world time page is not current during the measured passes.
    world.control->Switch(1);
    for (auto _ : state) {
        world.clock.Advance(1000);
        world.scheduler->Pass();
    }
}
BENCHMARK(BM_WorldClockTickHidden)->Unit(benchmark::kMicrosecond);

void BM_FillWorldClockList(benchmark::State& state)
{
    TWorld world;
    for (auto _ : state) {
        world.clock.Advance(1000);
        // The clock moves on before each fill, so no two fills see the same moment.
        world.page->FillWorldClockList();
    }
}
BENCHMARK(BM_FillWorldClockList)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform must be chosen before QApplication exists, so that the widgets can be shown
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("%d clocks, every %dth key unknown\n", Clocks, UnknownEvery);
    // The benchmark flags are parsed only after QApplication has taken its own options from argc
    // and argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
