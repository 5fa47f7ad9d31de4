// UTCToZoneTime per call, side by side with localtime_r (one fixed TZ) and QTimeZone::offsetFromUtc for the same
// zone and instants, and the time to build the whole zone table from the system's tz database.
#include "moment/date_time.h"
#include "platform/clock.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "worldtime/zone_conversion.h"

#include <QDateTime>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <random>
#include <vector>

namespace {

constexpr int InstantCount = 1 << 20;
constexpr std::int64_t From = 1767225600; // 2026-01-01 00:00 UTC
constexpr std::int64_t To = 1924992000; // 2031-01-01 00:00 UTC
const char* const BerlinKey = "W. Europe Standard Time";

// The clock reads 1 June 2026, so the zones keep the transitions of 2026 to 2036.
class TFixedClock final : public Clock
{
public:
    std::uint32_t TickCount() const override { return 0; }
    double LocalNow() const override { return 46174.0; }
    double UtcNow() const override { return 46174.0; }
};

struct TInstants
{
    std::vector<std::time_t> seconds;
    std::vector<double> dateTimes;
    std::vector<QDateTime> qtDateTimes;
};

const TInstants& Instants()
{
    static const TInstants instants = [] {
        const unsigned seed = std::random_device {}();
        std::cout << "random instants of 2026-2030, seed " << seed << '\n';
        std::mt19937_64 random(seed);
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

const TRegistryTimeZones& Table()
{
    static const TFixedClock clock;
    static const TRegistryTimeZones table(TTzdbZoneSource(clock, DefaultZoneinfoDir()));
    return table;
}

void UTCToZoneTime_Berlin(benchmark::State& state)
{
    const TRegistryTimeZone& zone = *Table().FindZoneByKeyName(QString::fromLatin1(BerlinKey));
    const auto& instants = Instants().dateTimes;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UTCToZoneTime(zone, instants[i]));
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
        z = z + 1 == table.Count() ? 0 : z + 1;
        i = i + 1 == instants.size() ? 0 : i + 1;
    }
}

// The conversion on a zone's fixed rule alone, computing the year's transitions at every call.
void UTCToZoneTime_RuleEveryCall_Berlin(benchmark::State& state)
{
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
        const TRegistryTimeZones table(source);
        benchmark::DoNotOptimize(table.Count());
    }
}

} // namespace

BENCHMARK(UTCToZoneTime_Berlin);
BENCHMARK(UTCToZoneTime_AllZones);
BENCHMARK(UTCToZoneTime_RuleEveryCall_Berlin);
BENCHMARK(localtime_r_Berlin);
BENCHMARK(QTimeZone_offsetFromUtc_Berlin);
BENCHMARK(BuildTable)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
