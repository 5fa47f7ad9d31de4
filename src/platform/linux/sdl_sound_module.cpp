// The entry of the sound module zen_sound_sdl, which the program loads at its first sound.
#include "platform/linux/sdl_sound_output.h"
#include "platform/linux/sound_module.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SoundOutput* ZenCreateSoundOutputV1()
{
    return new SdlSoundOutput();
}
