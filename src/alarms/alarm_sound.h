#pragma once

#include <QString>

// What the alarms need from the program's sound player. The player plays one sound at a time.
class TAlarmSound
{
public:
    enum class TStart
    {
        Started, // the file is playing now
        Busy, // another sound is playing; nothing was started
        Failed, // the file is missing or cannot be played
    };

    virtual ~TAlarmSound() = default;

    virtual bool IsSoundPlaying() const = 0;
    // Starts a file, or a ":/" resource, and returns at once; never waits for another sound to end.
    virtual TStart PlaySoundFile(const QString& path) = 0;
};
