#pragma once

#include "alarms/alarm_sound.h"

#include <QSet>
#include <QStringList>

// A player that plays nothing: it records what it was asked to start and stays busy until Finish().
class FakeAlarmSound final : public TAlarmSound
{
public:
    bool IsSoundPlaying() const override { return playing; }

    TStart PlaySoundFile(const QString& path) override
    {
        tried << path;
        if (playing) {
            return TStart::Busy;
        }
        if (failing.contains(path)) {
            return TStart::Failed;
        }
        started << path;
        playing = true;
        return TStart::Started;
    }

    void Finish() { playing = false; }

    bool playing = false;
    QSet<QString> failing; // paths that cannot be played
    QStringList tried;
    QStringList started;
};
