// UTCToZoneTime per call, side by side with localtime_r (one fixed TZ) and QTimeZone::offsetFromUtc for the same
// zone and instants, and the time to build the whole zone table from the system's tz database, beside the same
// table rebuilt from a file of its already computed subkeys (what a cache of the table could at best save).
#include "moment/date_time.h"
#include "platform/clock.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/zone_conversion.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <random>
#include <vector>

namespace {

// 1 << 20 = 1,048,576 instants. Each benchmark walks them in order and wraps to the start, so a
// run with more iterations than that repeats them.
constexpr int InstantCount = 1 << 20;
constexpr std::int64_t From = 1767225600; // 2026-01-01 00:00 UTC
constexpr std::int64_t To = 1924992000; // 2031-01-01 00:00 UTC
// The table key used by the Berlin benchmarks. localtime_r and QTimeZone name the same zone as
// Europe/Berlin.
const char* const BerlinKey = "W. Europe Standard Time";

// The clock reads 1 June 2026, so the zones keep the transitions of 2026 to 2036.
class TFixedClock final : public Clock
{
public:
    // The tick is fixed at 0, and the local and UTC readings are the same value, so the zone
    // source always sees one unchanging moment.
    std::uint32_t TickCount() const override { return 0; }
    double LocalNow() const override { return 46174.0; }
    double UtcNow() const override { return 46174.0; }
};

// Three forms of each instant, kept at the same index: time_t for localtime_r, the day number for
// UTCToZoneTime, and a UTC QDateTime for QTimeZone. That way every benchmark converts the same
// moments.
struct TInstants
{
    std::vector<std::time_t> seconds;
    std::vector<double> dateTimes;
    std::vector<QDateTime> qtDateTimes;
};

const TInstants& Instants()
{
    // Built once, on the first call, and shared by all benchmarks. The seed comes from
    // random_device, so it differs per run and is printed with the results.
    static const TInstants instants = [] {
        const unsigned seed = std::random_device {}();
        std::cout << "random instants of 2026-2030, seed " << seed << '\n';
        std::mt19937_64 random(seed);
        // The bounds are inclusive, so From to To − 1 covers 2026 to 2030 to the second and never
        // reaches 2031.
        std::uniform_int_distribution<std::int64_t> second(From, To - 1);
        TInstants made;
        for (int i = 0; i < InstantCount; ++i) {
            const std::int64_t s = second(random);
            made.seconds.push_back(static_cast<std::time_t>(s));
            made.dateTimes.push_back(TDateTime::FromUnixSeconds(static_cast<double>(s)).Days());
            made.qtDateTimes.push_back(QDateTime::fromSecsSinceEpoch(s, Qt::UTC));
        }
        return made;
    }();
    return instants;
}

// Built once with the fixed clock and kept for the whole process. The benchmark that calls it
// first pays for the build before its timed loop begins.
const TRegistryTimeZones& Table()
{
    static const TFixedClock clock;
    static const TRegistryTimeZones table(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
    return table;
}

void UTCToZoneTime_Berlin(benchmark::State& state)
{
    // The lookup's result is dereferenced as is, so the system's zoneinfo must yield a zone with
    // this key.
    const TRegistryTimeZone& zone = *Table().FindZoneByKeyName(QString::fromLatin1(BerlinKey));
    const auto& instants = Instants().dateTimes;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UTCToZoneTime(zone, instants[i]));
        // Wraps to 0 after the last instant instead of taking a modulo: with 1,048,576 instants,
        // index 1,048,575 goes back to 0.
        i = i + 1 == instants.size() ? 0 : i + 1;
    }
}

void UTCToZoneTime_AllZones(benchmark::State& state)
{
    const TRegistryTimeZones& table = Table();
    const auto& instants = Instants().dateTimes;
    std::size_t i = 0;
    int z = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UTCToZoneTime(table.Items(z), instants[i]));
        // The zone and instant indices step together but wrap at different lengths, so over a long
        // run each zone meets many different instants.
        z = z + 1 == table.Count() ? 0 : z + 1;
        i = i + 1 == instants.size() ? 0 : i + 1;
    }
}

// The conversion on a zone's fixed rule alone, computing the year's transitions at every call.
void UTCToZoneTime_RuleEveryCall_Berlin(benchmark::State& state)
{
    // The TIME_ZONE_INFORMATION overload receives only this rule, not the zone it belongs to.
    const TIME_ZONE_INFORMATION& info = Table().FindZoneByKeyName(QString::fromLatin1(BerlinKey))->ZoneInfo();
    const auto& instants = Instants().dateTimes;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UTCToZoneTime(info, instants[i]));
        i = i + 1 == instants.size() ? 0 : i + 1;
    }
}

void localtime_r_Berlin(benchmark::State& state)
{
    // TZ must be set and tzset called before the loop so that localtime_r uses Berlin's rules. The
    // leading colon is POSIX's implementation-defined form, which names a zone file.
    setenv("TZ", ":Europe/Berlin", 1);
    tzset();
    const auto& instants = Instants().seconds;
    std::size_t i = 0;
    std::tm local {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(localtime_r(&instants[i], &local));
        i = i + 1 == instants.size() ? 0 : i + 1;
    }
}

void QTimeZone_offsetFromUtc_Berlin(benchmark::State& state)
{
    // Built once, outside the loop, so only offsetFromUtc is timed.
    const QTimeZone zone(QByteArrayLiteral("Europe/Berlin"));
    const auto& instants = Instants().qtDateTimes;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zone.offsetFromUtc(instants[i]));
        i = i + 1 == instants.size() ? 0 : i + 1;
    }
}

void BuildTable(benchmark::State& state)
{
    const TFixedClock clock;
    const TTzdbZoneSource source(clock, DefaultZoneinfoDir());
    for (auto _ : state) {
        // A new table from the same source is built on each iteration, so whatever work the source
        // does to produce its subkeys is timed every time.
        const TRegistryTimeZones table(source);
        benchmark::DoNotOptimize(table.Count());
    }
}

// The subkeys as a cache file could hold them: every value and rule as it is, no TZif file read and no rule fitted.
void WriteValue(QDataStream& out, const TZoneValue& value)
{
    // The tag is 1 for text, 2 for bytes and 0 for absent. Both payloads are always written, so
    // the reader reads one fixed shape and picks a payload by the tag.
    out << qint8(value.IsText() ? 1 : value.IsBytes() ? 2 : 0) << value.AsText() << value.AsBytes();
}

TZoneValue ReadValue(QDataStream& in)
{
    qint8 kind = 0;
    QString text;
    QByteArray bytes;
    in >> kind >> text >> bytes;
    // Any other tag, 0 included, reads back as Absent.
    return kind == 1 ? TZoneValue::Text(text) : kind == 2 ? TZoneValue::Bytes(bytes) : TZoneValue::Absent();
}

QByteArray CacheBytes(const std::vector<TZoneSubkey>& subkeys)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The count goes first so that the reader can size its vector before reading any subkey.
    out << quint32(subkeys.size());
    for (const TZoneSubkey& subkey : subkeys) {
        out << subkey.Name;
        // The four values are written in this fixed order, and Subkeys reads them back in the same
        // order.
        for (const TZoneValue* value : { &subkey.Display, &subkey.Std, &subkey.Dlt, &subkey.Tzi }) {
            WriteValue(out, *value);
        }
        out << quint32(subkey.YearRules.size());
        for (const TYearRule& rule : subkey.YearRules) {
            out << qint32(rule.Year);
            // The rule is written as its raw bytes, so only a build with the same struct layout
            // and byte order can read the file back.
            out.writeRawData(reinterpret_cast<const char*>(&rule.ZoneInfo), sizeof rule.ZoneInfo);
        }
        out << quint32(subkey.InexactYears.size());
        for (const int year : subkey.InexactYears) {
            out << qint32(year);
        }
        out << qint32(subkey.CheckedYears.First) << qint32(subkey.CheckedYears.Last);
    }
    return bytes;
}

class TCachedZoneSource final : public TZoneSource
{
public:
    explicit TCachedZoneSource(QString path)
        : m_path(std::move(path))
    { }

    // Returns an empty list when the version file cannot be opened or starts with an empty line,
    // when the cache cannot be opened, or when the stream reports any error after all the reads.
    std::vector<TZoneSubkey> Subkeys() const override
    {
        // The key a cache would be checked against: the tz database's version line.
        QFile version(DefaultZoneinfoDir() + QStringLiteral("/tzdata.zi"));
        if (!version.open(QIODevice::ReadOnly) || version.readLine(64).isEmpty()) {
            return {};
        }
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QByteArray bytes = file.readAll();
        QDataStream in(bytes);
        quint32 count = 0;
        in >> count;
        // The vector is sized from the stored count. A truncated file puts the stream into an
        // error state, and the whole result is then dropped at the end.
        std::vector<TZoneSubkey> subkeys(count);
        for (TZoneSubkey& subkey : subkeys) {
            in >> subkey.Name;
            subkey.Display = ReadValue(in);
            subkey.Std = ReadValue(in);
            subkey.Dlt = ReadValue(in);
            subkey.Tzi = ReadValue(in);
            quint32 rules = 0;
            in >> rules;
            subkey.YearRules.resize(rules);
            for (TYearRule& rule : subkey.YearRules) {
                qint32 year = 0;
                in >> year;
                rule.Year = year;
                // Mirrors the raw write, so the bytes land back in the same struct layout.
                in.readRawData(reinterpret_cast<char*>(&rule.ZoneInfo), sizeof rule.ZoneInfo);
            }
            quint32 inexact = 0;
            in >> inexact;
            subkey.InexactYears.resize(inexact);
            for (int& year : subkey.InexactYears) {
                qint32 read = 0;
                in >> read;
                year = read;
            }
            qint32 first = 0;
            qint32 last = 0;
            in >> first >> last;
            subkey.CheckedYears = { first, last };
        }
        return in.status() == QDataStream::Ok ? subkeys : std::vector<TZoneSubkey> {};
    }

private:
    QString m_path;
};

void BuildTableFromCacheFile(benchmark::State& state)
{
    const TFixedClock clock;
    // QTemporaryDir deletes the folder and the cache file when the benchmark returns, the early
    // error return included.
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zones.cache"));
    QFile file(path);
    // The file is filled from a fresh tz source's subkeys, outside the timed loop.
    const QByteArray bytes = CacheBytes(TTzdbZoneSource(clock, DefaultZoneinfoDir()).Subkeys());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        state.SkipWithError("cannot write the cache file");
        return;
    }
    file.close();
    const TCachedZoneSource source(path);
    // The count of a table built the usual way is the check that the cached subkeys yield the same
    // table. A different count stops the run with an error.
    const int expected = TRegistryTimeZones(TTzdbZoneSource(clock, DefaultZoneinfoDir())).Count();
    for (auto _ : state) {
        const TRegistryTimeZones table(source);
        if (table.Count() != expected) {
            state.SkipWithError("the cached table differs");
            return;
        }
    }
    // The size of the cache file is reported beside the time.
    state.counters["cache_bytes"] = static_cast<double>(bytes.size());
}

} // namespace

BENCHMARK(UTCToZoneTime_Berlin);
BENCHMARK(UTCToZoneTime_AllZones);
BENCHMARK(UTCToZoneTime_RuleEveryCall_Berlin);
BENCHMARK(localtime_r_Berlin);
BENCHMARK(QTimeZone_offsetFromUtc_Berlin);
BENCHMARK(BuildTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildTableFromCacheFile)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
