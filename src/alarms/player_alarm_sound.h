#pragma once

#include "alarms/alarm_sound.h"

class TSoundPlayer;

// The alarms' sound on the program's one player. It never waits: while another sound plays it answers Busy, and
// the ringing window tries again at its next update.
class TPlayerAlarmSound final : public TAlarmSound
{
public:
    explicit TPlayerAlarmSound(TSoundPlayer& player)
        : m_player(player)
    { }

    bool IsSoundPlaying() const override;
    TStart PlaySoundFile(const QString& path) override;

private:
    TSoundPlayer& m_player;
};
