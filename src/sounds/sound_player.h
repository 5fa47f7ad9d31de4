#pragma once

#include "platform/sound_output.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// Why PlaySoundFile played nothing, or that it played.
enum class TPlayResult
{
    Played, // the sound was accepted; it plays once the device is ready, and the player is busy until it ended
    NoFile, // no regular file at the path
    Extension, // the file name's extension is neither .wav nor .mp3
    // the file failed to decode when it last played and has not changed since. A first failure is found only after
    // the start: that sound answers Played and ends at once.
    Undecodable,
    NoDevice, // no sound can come out now
    Refused, // the program is ending: the player takes no more sounds
    Skipped, // a request that allows one waiting request of its kind met one already waiting
};

// How a request waits while another sound plays.
enum class TWaitRule
{
    Queue, // waits its turn, however many others wait
    AtMostOneWaiting, // skipped while another request of this rule waits (the clock's ticks)
};

// The program's one player: one sound at a time, never cut short, served one after another. A request made while
// a sound plays waits for its end, processing events; requests made during that wait nest inside it and are
// served latest first. Use it on the user-interface thread.
class TSoundPlayer
{
public:
    explicit TSoundPlayer(SoundOutput& output);
    ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Plays a .wav or .mp3 file (or a Qt resource, ":/..."), after waiting for a playing sound to end; returns as
    // soon as it has started or was skipped. Nothing reaches the user: the result only says what happened.
    TPlayResult PlaySoundFile(const QString& fileName, TWaitRule rule = TWaitRule::Queue);
    // True while a sound plays or waits for the device or its decoder.
    bool IsSoundPlaying() const;
    // True while the audio device is open: a sound started now is heard now, not after the device's opening.
    bool IsDeviceReady() const;
    // Opens the device in the background for a sound that comes soon, without sounding.
    void PrepareDevice();
    // At program exit: ends every wait (those calls play nothing), refuses every later sound, stops what plays and
    // closes the device.
    void EndAll();

    bool Ended() const { return m_ended; }
    // How many requests wait for the playing sound to end now.
    int WaitingRequests() const { return static_cast<int>(m_waiters.size()); }

private:
    struct TWaiter;
    // A file as it was when it was started: the same path with another size or time is another file.
    struct TFileStamp
    {
        QString path;
        std::int64_t size = 0;
        std::int64_t modified = 0; // ms since the epoch
        bool operator==(const TFileStamp&) const = default;
    };
    static constexpr std::size_t RememberedFailures = 8;

    // Waits for the playing sound to end; false when the player was ended meanwhile.
    bool WaitTurn(TWaitRule rule);
    // The player is free: the innermost waiting request takes its turn.
    void WakeNext();
    bool OneWaits(TWaitRule rule) const;
    void SoundEnded(SoundOutput::End end);
    bool FailedBefore(const TFileStamp& file) const;

    SoundOutput& m_output;
    std::vector<TWaiter*> m_waiters; // outermost first
    std::optional<TFileStamp> m_sounding; // the file of the sound the output plays
    std::deque<TFileStamp> m_undecodable; // the last files that failed to decode, oldest first
    bool m_ended = false;
};
