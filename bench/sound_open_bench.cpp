// The clock's tick on the main tick while the sound server is slow to open its device: SDL's disk driver writes into
// a FIFO whose reader opens it 2.5 s after the first tick. The program's scheduler on the system clock runs the
// PlayClockTick step once a second for 10 s on a real event loop, passes nesting inside the player's waits as in
// the program. Printed: the longest tick step (the longest stretch of the user-interface thread's work that ran a
// tick step without serving events; a step waiting for the sound before it serves events meanwhile) and the longest
// gap between two ticks.
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "config/config_document.h"
#include "config/config_record.h"
#include "platform/linux/sdl_sound_output.h"
#include "platform/linux/system_clock.h"
#include "sounds/clock_sounds.h"
#include "sounds/sound_player.h"
#include "support/fifo_reader.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int OpenDelayMs = 2500;
constexpr int RunMs = 10500;
constexpr qint64 StepTargetMs = 20;
constexpr qint64 GapTargetMs = 1200;

const QByteArray Document = "<Config><Sounds><TickEverySecond>1</TickEverySecond><SoundEveryHour><Kind>0</Kind>"
                            "<FilePath></FilePath></SoundEveryHour></Sounds></Config>";

// The user-interface thread's stretches of work between two waits for events, and the ticks in them.
class TickRecorder
{
public:
    explicit TickRecorder(const QElapsedTimer& clock)
        : m_clock(clock)
    {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &m_context, [this] { Awake(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &m_context, [this] { AboutToBlock(); });
    }

    void TickBegins()
    {
        m_tickInStretch = true;
        m_ticks.push_back(m_clock.elapsed());
    }
    void TickEnds(qint64 wallMs) { longestStepWall = std::max(longestStepWall, wallMs); }

    qint64 LongestGap() const
    {
        qint64 gap = 0;
        for (std::size_t i = 1; i < m_ticks.size(); ++i) {
            gap = std::max(gap, m_ticks[i] - m_ticks[i - 1]);
        }
        return gap;
    }
    int Ticks() const { return static_cast<int>(m_ticks.size()); }

    qint64 longestStep = 0; // ms of work without serving events, in stretches that ran a tick step
    qint64 longestStepWall = 0; // ms from a step's start to its return, waits included

private:
    void Awake()
    {
        if (!m_inStretch) {
            m_inStretch = true;
            m_stretchStart = m_clock.elapsed();
        }
    }
    void AboutToBlock()
    {
        if (m_inStretch && m_tickInStretch) {
            longestStep = std::max(longestStep, m_clock.elapsed() - m_stretchStart);
        }
        m_inStretch = false;
        m_tickInStretch = false;
    }

    const QElapsedTimer& m_clock;
    QObject m_context;
    bool m_inStretch = true; // the first stretch begins before the loop does
    bool m_tickInStretch = false;
    qint64 m_stretchStart = 0;
    std::vector<qint64> m_ticks;
};

} // namespace

int main(int argc, char** argv)
{
    // The plain Unix event dispatcher reports every wait for events (awake, aboutToBlock).
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    FifoReader fifo(dir.filePath(QStringLiteral("device")));
    if (!dir.isValid() || !fifo.Made()) {
        std::fprintf(stderr, "cannot make the FIFO\n");
        return 1;
    }
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(fifo.Path()));

    const std::unique_ptr<TConfigDocument> document = TConfigDocument::FromBytes(Document);
    SystemClock clock;
    QElapsedTimer elapsed;
    elapsed.start();
    TickRecorder recorder(elapsed);
    {
        SdlSoundOutput output;
        TSoundPlayer player(output);
        TClockSounds clockSounds(
            player, clock, [&document] { return document->Root().Sounds(); }, [](const QString&) {},
            QStringLiteral(ZEN_PROGRAM_DIR "/Sound/ClockTick.wav"));
        TMainTick mainTick(clock);
        mainTick.Add(TTickOrder(200), MakeTickStep(QStringLiteral("PlayClockTick"), [&] {
            recorder.TickBegins();
            const qint64 start = elapsed.elapsed();
            clockSounds.PlayClockTick();
            recorder.TickEnds(elapsed.elapsed() - start);
        }));
        TScheduler scheduler(clock);
        scheduler.AddTask(QStringLiteral("MainTick"), 1000, true, [&mainTick] { mainTick.Tick(); });

        // The sound server: its device opens 2.5 s after the first tick asked for it.
        std::thread server([&fifo] {
            std::this_thread::sleep_for(std::chrono::milliseconds(OpenDelayMs));
            fifo.Release();
        });
        QEventLoop loop;
        QTimer::singleShot(RunMs, &loop, [&] {
            player.EndAll(); // releases a waiting tick, as the program's exit does
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        scheduler.Pass();
        loop.exec();
        server.join();
    }
    const QByteArray heard = fifo.Finish();

    std::printf("sound_open_bench: device open delayed %d ms, %d ticks over %d ms, %.1f s of audio written\n",
        OpenDelayMs, recorder.Ticks(), RunMs, static_cast<double>(heard.size()) / (44100 * 4));
    std::printf("longest tick step:           %6lld ms   (target <= %lld ms)\n",
        static_cast<long long>(recorder.longestStep), static_cast<long long>(StepTargetMs));
    std::printf("longest gap between ticks:   %6.3f s    (target <= %.1f s)\n",
        static_cast<double>(recorder.LongestGap()) / 1000, static_cast<double>(GapTargetMs) / 1000);
    std::printf("longest step with its wait:  %6.3f s    (a tick waiting for the sound before it, serving events)\n",
        static_cast<double>(recorder.longestStepWall) / 1000);
    const bool met = recorder.longestStep <= StepTargetMs && recorder.LongestGap() <= GapTargetMs;
    std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
    return 0;
}
