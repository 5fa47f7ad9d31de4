#pragma once

#include <QString>

// What the alarms need from the program's sound player. The player plays one sound at a time.
class TAlarmSound
{
public:
    enum class TStart
    {
        Started, // the file was accepted: it plays now or once the device is ready, and the player is busy meanwhile
        Busy, // another sound is playing; nothing was started
        // the file is missing or cannot be played; one found undecodable only after it was accepted ended at once,
        // and fails from its next try on
        Failed,
    };

    virtual ~TAlarmSound() = default;

    virtual bool IsSoundPlaying() const = 0;
    // Starts a file, or a ":/" resource, and returns at once; never waits for another sound to end.
    virtual TStart PlaySoundFile(const QString& path) = 0;
};
