#include "config/config_document.h"
#include "large_document.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_Load(benchmark::State& state)
{
    const QByteArray& bytes = LargeDocument();
    for (auto _ : state) {
        auto document = TConfigDocument::FromBytes(bytes);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Markup(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    std::int64_t written = 0;
    for (auto _ : state) {
        const QByteArray markup = document->Markup();
        written += markup.size();
        benchmark::DoNotOptimize(markup.constData());
    }
    state.SetBytesProcessed(written);
}
BENCHMARK(BM_Markup)->Unit(benchmark::kMillisecond);

// What one tick of the main timer reads: every project's state, every alarm's schedule and every clock's zone.
void BM_TickReadPass(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    const TXMLConfigType config = document->Root();
    for (auto _ : state) {
        std::int64_t sum = 0;
        double times = 0;
        qsizetype zoneLength = 0;
        for (const TXMLProjectType project : config.WorkTime()) {
            sum += project.Status() + project.TimeNow();
        }
        for (const TXMLAlarmInfoType alarm : config.Alarm()) {
            times += alarm.Time();
            const TXMLOccurenceType occurence = alarm.Occurence();
            const TXMLDaysType days = occurence.Days();
            sum += occurence.Kind() + days.Sunday() + days.Monday() + days.Tuesday() + days.Wednesday()
                + days.Thursday() + days.Friday() + days.Saturday();
        }
        for (const TXMLClockType clock : config.WorldTime()) {
            zoneLength += clock.TimeZone().size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(times);
        benchmark::DoNotOptimize(zoneLength);
    }
}
BENCHMARK(BM_TickReadPass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
