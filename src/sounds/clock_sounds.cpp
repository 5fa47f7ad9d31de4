#include "sounds/clock_sounds.h"

#include "platform/clock.h"
#include "sounds/sound_player.h"
#include "sounds/sound_settings.h"

#include <cmath>

namespace {

constexpr double FullHourWindow = 0.0005; // of an hour: 1.8 s
constexpr std::uint32_t HourlyGuard = 10000; // ms: the second tick inside the window stays silent

bool JustPastFullHour(double now)
{
    const double hours = now * 24;
    return hours - std::floor(hours) < FullHourWindow;
}

} // namespace

int BellStrokes(double now)
{
    int hour = static_cast<int>(std::lround((now - std::floor(now)) * 24));
    if (hour > 12) {
        hour -= 12;
    }
    return hour == 0 ? 12 : hour;
}

TClockSounds::TClockSounds(TSoundPlayer& player, const Clock& clock, std::function<TXMLSoundsType()> sounds,
    std::function<void(const QString&)> showStatusText, QString tickFile)
    : m_player(player)
    , m_clock(clock)
    , m_sounds(std::move(sounds))
    , m_showStatusText(std::move(showStatusText))
    , m_tickFile(std::move(tickFile))
{ }

void TClockSounds::PlayClockTick()
{
    if (!m_tickOn.Get(m_sounds, [](const TXMLSoundsType& sounds) { return sounds.TickEverySecondOn(); })) {
        return;
    }
    // A tick sounds on its second or not at all. While the device opens (the first tick, or after the idle close)
    // this tick is left out: played once the device is ready, it would come just before the next one.
    if (!m_player.IsDeviceReady()) {
        m_player.PrepareDevice();
        return;
    }
    m_player.PlaySoundFile(m_tickFile, TWaitRule::AtMostOneWaiting);
}

void TClockSounds::PlayHourlySound()
{
    const THourlySound kind = PlayedHourlySound(
        m_hourlyKind.Get(m_sounds, [](const TXMLSoundsType& sounds) { return sounds.SoundEveryHour().Kind(); }));
    if (kind == THourlySound::None) {
        return;
    }
    const double now = m_clock.LocalNow();
    if (!JustPastFullHour(now)) {
        return;
    }
    const std::uint32_t tick = m_clock.TickCount();
    if (m_lastHourlyTick && tick - *m_lastHourlyTick <= HourlyGuard) {
        return;
    }
    m_lastHourlyTick = tick;
    m_showStatusText(QStringLiteral("For whom the bell tolls..."));
    const int strokes = kind == THourlySound::Ring ? 1 : BellStrokes(now);
    const QString file = m_sounds().SoundEveryHour().FilePath();
    // Each stroke waits for the one before it to end; later main ticks run inside those waits.
    for (int stroke = 0; stroke < strokes; ++stroke) {
        if (m_player.PlaySoundFile(file) == TPlayResult::Refused) {
            return;
        }
    }
}
