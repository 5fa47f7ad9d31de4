#pragma once

#include "platform/linux/sdl_sound_output.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

// The thread that owns SDL's audio device and the mixer: it opens and closes the device, reads and decodes the
// sounds, plays them and learns their ends from the mixer. Every call returns at once; each sound's end goes to
// the report function. Used from one thread (the output's).
class SdlSoundWorker
{
public:
    struct Sound
    {
        std::uint64_t id = 0; // names the sound in its report; never 0
        QString fileName; // empty: the sound is bytes
        QByteArray bytes;
    };
    // Called on the worker's thread once for each sound played, when it has ended; must not wait for another thread.
    using Report = std::function<void(std::uint64_t id, SoundOutput::End end)>;

    SdlSoundWorker(SdlSoundTimings timings, Report report);
    // Closes the device and ends the thread, waiting a few seconds at most (a thread stuck in the sound server is
    // left to end on its own). No report comes once this has returned.
    ~SdlSoundWorker();
    SdlSoundWorker(const SdlSoundWorker&) = delete;
    SdlSoundWorker& operator=(const SdlSoundWorker&) = delete;

    // Cuts off what plays, without reporting it, and plays sound.
    void Play(Sound sound);
    // Opens the device when it is closed and nothing plays; it closes after the idle delay unless a sound comes.
    void Prepare();
    // Stops what plays, without reporting it, and closes the device.
    void Close();
    // Whether the audio device is open now.
    bool IsOpen() const;

private:
    struct State;
    std::shared_ptr<State> m_state; // shared with the thread, which may outlive this object
    std::thread m_thread;
};
