#pragma once

#include <optional>

// The hourly sound, as SoundEveryHour/Kind stores it.
enum class THourlySound
{
    None = 0,
    Ring = 1, // the file once at every full hour
    Bell = 2, // the file as many times as the hour on a 12-hour dial
};

// The page's reading: only the three stored values choose a radio button.
std::optional<THourlySound> StoredHourlySound(int kind);
// The clock step's reading: 0 none, 1 ring, any other value strikes as a bell.
THourlySound PlayedHourlySound(int kind);
