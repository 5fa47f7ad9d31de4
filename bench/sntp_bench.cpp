// One SNTP exchange with a chronyd on 127.0.0.1 (started here with -x, so the clock is never touched; the median
// of the repetitions is the round trip to read), and the pure packet work: encoding a request, judging a reply
// and decoding its time.
#include "support/chrony_server.h"

#include "moment/date_time.h"
#include "platform/clock_setter.h"
#include "platform/linux/system_clock.h"
#include "platform/udp_socket.h"
#include "platform/zone_bias.h"
#include "timesync/id_sntp.h"
#include "timesync/ntp_timestamp.h"
#include "timesync/sntp_packet.h"
#include "timesync/sntp_reply_checks.h"

#include <benchmark/benchmark.h>

namespace {

// Setting the clock is never benchmarked; this one refuses.
class TRefusingSetter final : public ClockSetter
{
public:
    bool SetUtc(std::int64_t, QString& why) override
    {
        why = QStringLiteral("never in benchmarks");
        return false;
    }
};

void BM_ExchangeWithLocalChronyd(benchmark::State& state)
{
    static const ChronyServer chrony; // one for every repetition, stopped at exit
    if (!chrony.Error().isEmpty()) {
        state.SkipWithError(chrony.Error().toStdString().c_str());
        return;
    }
    const SystemClock clock;
    TIdSNTP sntp(CreateUdpSocket(), CreateZoneBias(), std::make_unique<TRefusingSetter>(), clock);
    sntp.SetServer({ QStringLiteral("127.0.0.1"), chrony.Port() });
    sntp.SetReceiveTimeout(200);
    if (!ChronyServer::Poll([&] { return sntp.QueryServerTime() != 0; }, 100)) {
        state.SkipWithError("chronyd never answered");
        return;
    }
    int unanswered = 0;
    for (auto _ : state) {
        const double t = sntp.QueryServerTime();
        unanswered += t == 0 ? 1 : 0;
        benchmark::DoNotOptimize(t);
    }
    state.counters["unanswered"] = unanswered;
}
BENCHMARK(BM_ExchangeWithLocalChronyd)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EncodeRequest(benchmark::State& state)
{
    double utc = 46000.5;
    for (auto _ : state) {
        utc += 1.0 / MsPerDay;
        benchmark::DoNotOptimize(EncodeSntpRequest(NtpTimestampFromUtc(utc)));
    }
}
BENCHMARK(BM_EncodeRequest);

void BM_JudgeAndDecodeReply(benchmark::State& state)
{
    const SntpPacket request = EncodeSntpRequest(NtpTimestampFromUtc(46000.5));
    SntpPacket reply = request;
    reply[SntpOffset::Flags] = 0x1C; // version 3, server
    reply[SntpOffset::Stratum] = 2;
    std::copy_n(request.begin() + SntpOffset::Transmit, 8, reply.begin() + SntpOffset::Originate);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reply);
        double t = 0;
        if (JudgeSntpReply(reply, request) == SntpVerdict::Accepted) {
            t = UtcFromNtpTimestamp(ReadNtpTimestamp(reply, SntpOffset::Transmit));
        }
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_JudgeAndDecodeReply);

} // namespace

BENCHMARK_MAIN();
