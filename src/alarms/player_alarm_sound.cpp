/*
 * Adapts the program's sound player to TAlarmSound by reducing the player's results to three
 * outcomes.
 */
#include "alarms/player_alarm_sound.h"

#include "sounds/sound_player.h"

bool TPlayerAlarmSound::IsSoundPlaying() const
{
    return m_player.IsSoundPlaying();
}

TAlarmSound::TStart TPlayerAlarmSound::PlaySoundFile(const QString& path)
{
    // Tested first, so a sound that is already playing is never replaced.
    if (m_player.IsSoundPlaying()) {
        return TStart::Busy;
    }
    switch (m_player.PlaySoundFile(path)) {
    case TPlayResult::Played:
        return TStart::Started;
    // Skipped counts as Busy, so the caller tries again later rather than giving up.
    case TPlayResult::Skipped:
        return TStart::Busy;
    case TPlayResult::NoFile:
    case TPlayResult::Extension:
    case TPlayResult::Undecodable:
    case TPlayResult::NoDevice:
    case TPlayResult::Refused:
        break;
    }
    return TStart::Failed;
}
