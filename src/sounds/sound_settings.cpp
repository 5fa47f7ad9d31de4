/*
 * Maps the stored hourly-sound number two ways: the settings page accepts only 0, 1 and 2, while
 * the clock's step plays any other number as a bell.
 */
#include "sounds/sound_settings.h"

std::optional<THourlySound> StoredHourlySound(int kind)
{
    switch (kind) {
    case 0:
        return THourlySound::None;
    case 1:
        return THourlySound::Ring;
    case 2:
        return THourlySound::Bell;
    default:
        return std::nullopt;
    }
}

THourlySound PlayedHourlySound(int kind)
{
    return kind == 0 ? THourlySound::None : kind == 1 ? THourlySound::Ring : THourlySound::Bell;
}
