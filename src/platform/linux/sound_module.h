#pragma once

#include "platform/sound_output.h"

// What the sound module exports: a new output that the caller owns (deleted through SoundOutput's destructor),
// or null when it cannot be made. The module and the program are built together; the name carries the version of
// this contract.
#define ZEN_SOUND_MODULE_ENTRY "ZenCreateSoundOutputV1"
using ZenCreateSoundOutputFunction = SoundOutput* (*)();
