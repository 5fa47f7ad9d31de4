// One redraw of the stop watch's display: the text of the count and painting it into a picture of the display.
#include "platform/font_registry.h"
#include "stopwatch/stopwatch.h"
#include "stopwatch/ui/stopwatch_display.h"
#include "support/fake_clock.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_StopwatchRedraw(benchmark::State& state)
{
    FakeClock clock;
    TStopwatch stopwatch(clock, QLocale::c());
    TStopwatchDisplay display(QStringLiteral(":"));
    QImage picture(display.size(), QImage::Format_ARGB32_Premultiplied);
    stopwatch.StartStop();
    for (auto _ : state) {
        clock.Advance(10);
        display.SetText(stopwatch.DrawElapsed());
        display.Render(picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_StopwatchRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const LcdFont font(QCoreApplication::applicationDirPath()); // built beside the program
    std::printf("display face: %s\n", qPrintable(font.Family().isEmpty() ? QStringLiteral("fallback") : font.Family()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
