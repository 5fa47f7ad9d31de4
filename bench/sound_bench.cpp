// PlaySoundFile of the shipped tick on SDL's dummy driver: the time to return with the device already open (a tick
// a second keeps it open) and with it closed (the first sound after a quiet spell, whose device the output's worker
// opens after the call has returned). sound_open_bench measures the main tick while the open is slow.
#include "platform/linux/sdl_sound_output.h"
#include "sounds/sound_player.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

const QString TickFile = QStringLiteral(ZEN_PROGRAM_DIR "/Sound/ClockTick.wav");

void ProcessUntil(const std::function<bool()>& done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

void BM_PlayTick(benchmark::State& state, bool deviceOpen)
{
    SdlSoundOutput output(SdlSoundTimings { deviceOpen ? 600000 : 0, 10000, 2000 });
    TSoundPlayer player(output);
    if (deviceOpen) {
        player.PlaySoundFile(TickFile);
        ProcessUntil([&] { return !player.IsSoundPlaying(); });
    }
    for (auto _ : state) {
        if (player.PlaySoundFile(TickFile) != TPlayResult::Played) {
            state.SkipWithError("the tick did not play");
            break;
        }
        state.PauseTiming();
        ProcessUntil([&] { return !player.IsSoundPlaying() && output.IsOpen() == deviceOpen; });
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_PlayTick, DeviceOpen, true)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK_CAPTURE(BM_PlayTick, DeviceClosed, false)->Unit(benchmark::kMicrosecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
