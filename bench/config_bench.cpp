/*
 * Times parsing, serialising, durable saving and field reading of the configuration document, and
 * measures the resident memory a load adds. Each of these runs twice, on the shipped default file
 * and on the large generated document, chosen by the benchmark's single argument. Memory is read
 * from /proc/self/statm, which ties that measurement to Linux.
 */
#include "config/config_document.h"
#include "large_document.h"
#include "platform/atomic_file.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// The document a benchmark runs on: 0 the shipped default, 1 the large one.
const QByteArray& Document(const benchmark::State& state)
{
    // The shipped file is read once. If it cannot be opened the runs use an empty array rather
    // than stopping.
    static const QByteArray shipped = [] {
        QFile file(QStringLiteral(ZEN_SHIPPED_CONFIG));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Argument 0 selects the shipped file and any other value the large document.
    return state.range(0) == 0 ? shipped : LargeDocument();
}

void Documents(benchmark::internal::Benchmark* benchmark)
{
    // The runs are reported with the argument named, as BM_Load/large:0 and BM_Load/large:1.
    benchmark->ArgName("large")->Arg(0)->Arg(1);
}

double ResidentMegabytes()
{
    // statm's first field is the total size in pages and its second the resident pages. For
    // example, 5000 resident pages of 4096 bytes give 19.5 MB.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_Load(benchmark::State& state)
{
    const QByteArray& bytes = Document(state);
    for (auto _ : state) {
        auto document = TConfigDocument::FromBytes(bytes);
        benchmark::DoNotOptimize(document);
    }
    // The input size times the iterations gives a parsing throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_Load)->Apply(Documents)->Unit(benchmark::kMillisecond);

// Resident memory a loaded document adds, the input bytes it keeps included.
void BM_LoadedMemory(benchmark::State& state)
{
    QByteArray bytes = Document(state);
    // Detaching makes the private copy here, before the first reading, so its allocation is not
    // counted as the document's.
    bytes.detach();
    double added = 0;
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        auto document = TConfigDocument::FromBytes(bytes);
        added = ResidentMegabytes() - before;
        benchmark::DoNotOptimize(document);
    }
    state.counters["added_MB"] = added;
}
// A single iteration is enough, since the value is overwritten on each pass.
BENCHMARK(BM_LoadedMemory)->Apply(Documents)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Markup(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(Document(state));
    std::int64_t written = 0;
    for (auto _ : state) {
        const QByteArray markup = document->Markup();
        // The output size, not the input size, is counted, so the throughput reflects what Markup
        // produced.
        written += markup.size();
        benchmark::DoNotOptimize(markup.constData());
    }
    state.SetBytesProcessed(written);
}
BENCHMARK(BM_Markup)->Apply(Documents)->Unit(benchmark::kMillisecond);

// Serialising and replacing the file on disk durably, as every save does for Config.xml.
void BM_SaveToDisk(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(Document(state));
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Config.xml"));
    for (auto _ : state) {
        const QString error = WriteFileAtomically(path, document->Markup());
        benchmark::DoNotOptimize(error);
    }
}
// Real time is used because the wait for the disk does not appear in CPU time.
BENCHMARK(BM_SaveToDisk)->Apply(Documents)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one tick of the main timer reads: every project's state, every alarm's schedule and every clock's zone.
void BM_TickReadPass(benchmark::State& state)
{
    const auto document = TConfigDocument::FromBytes(Document(state));
    const TXMLConfigType config = document->Root();
    for (auto _ : state) {
        // The sums exist only so that every read is used and kept.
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
BENCHMARK(BM_TickReadPass)->Apply(Documents)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
