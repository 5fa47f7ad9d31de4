#pragma once

#include "config/section_cache.h"
#include "config/sound_records.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class Clock;
class TSoundPlayer;

// The classic clock's two steps of the main tick: a tick every second and, at every full hour, a ring or the hour
// struck on a bell. Both see every change of the Sounds settings at their next call and tolerate being entered again
// while a stroke waits for the one before it.
class TClockSounds
{
public:
    // sounds: the document's Sounds element; showStatusText: the main window's status text; tickFile: the tick.
    TClockSounds(TSoundPlayer& player, const Clock& clock, std::function<TXMLSoundsType()> sounds,
        std::function<void(const QString&)> showStatusText, QString tickFile);

    // Plays the tick when TickEverySecond is set; skipped while another tick already waits for its turn, and while
    // the audio device is still opening (which it starts).
    void PlayClockTick();
    // Within 1.8 s after a full hour, once per hour: the status text, then one ring or the hour's strokes.
    void PlayHourlySound();

private:
    TSoundPlayer& m_player;
    const Clock& m_clock;
    std::function<TXMLSoundsType()> m_sounds;
    std::function<void(const QString&)> m_showStatusText;
    QString m_tickFile;
    // Kept apart, so that a damaged value costs only the sound that reads it.
    TSectionCache<bool> m_tickOn;
    TSectionCache<int> m_hourlyKind;
    // The tick count at which the last hourly sound started; none before the first.
    std::optional<std::uint32_t> m_lastHourlyTick;
};

// The strokes of the bell at local date-time now (days): the hour rounded from the time of day on a 12-hour dial,
// 12 for midnight and noon.
int BellStrokes(double now);
