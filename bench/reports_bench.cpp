// Work reports over the large document (200 projects x 200 sessions): reading the sessions, the totals of a year
// split by local day, and the CSV export of every session.
#include "config/config_document.h"
#include "large_document.h"
#include "reports/day_split.h"
#include "reports/export_formats.h"
#include "reports/work_sessions.h"
#include "support/fake_clock.h"

#include <benchmark/benchmark.h>

namespace {

const QTimeZone& Zone()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

// The document's sessions lie between March and October 2023.
const TReportSpan Year { QDate(2023, 1, 1), QDate(2023, 12, 31) };

void BM_ReadWorkSessions(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    const FakeClock clock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadWorkSessions(document->Root(), clock, Zone()));
    }
}
BENCHMARK(BM_ReadWorkSessions)->Unit(benchmark::kMillisecond);

// What a report window showing a year would do: read the sessions and split them.
void BM_YearTotals(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    const FakeClock clock;
    for (auto _ : state) {
        const TReport report = SplitByDay(ReadWorkSessions(document->Root(), clock, Zone()), Year, Zone());
        benchmark::DoNotOptimize(report.totalMs);
    }
}
BENCHMARK(BM_YearTotals)->Unit(benchmark::kMillisecond);

void BM_SplitYear(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    const std::vector<TWorkSessionRecord> sessions = ReadWorkSessions(document->Root(), FakeClock(), Zone());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SplitByDay(sessions, Year, Zone()).totalMs);
    }
}
BENCHMARK(BM_SplitYear)->Unit(benchmark::kMillisecond);

void BM_CsvOfAllSessions(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(LargeDocument());
    const std::vector<TWorkSessionRecord> sessions = ReadWorkSessions(document->Root(), FakeClock(), Zone());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportBytes(TExportFormat::Csv, sessions, TExportContext { Zone(), 0 }).size());
    }
}
BENCHMARK(BM_CsvOfAllSessions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
