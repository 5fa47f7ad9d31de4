#pragma once

#include "platform/sound_output.h"

#include <memory>

// Timings of the SDL output, in milliseconds; tests shorten them.
struct SdlSoundTimings
{
    int idleClose = 3000; // the device closes this long after the last sound ended
    int retryOpen = 10000; // after a failed open, sounds are refused this long before the next try
    // A sound whose end the mixer has not reported by 1.5 times its length plus this counts as ended (a device that
    // stopped taking samples). A sound of unknown length is asked after every second instead.
    int endGrace = 5000;
};

// The output over SDL2_mixer. Its own worker thread opens and closes the audio device, reads and decodes the sounds
// and plays them, so no call waits for a slow sound server: a start is accepted at once and the sound plays when
// the device is ready. The device is open only while sounding: it opens at a start and closes after the idle
// delay. RIFF WAVE data is loaded whole by SDL's WAV loader and played on a mixer channel; anything else goes to
// the MP3 decoder, named explicitly, so no other decoder of the library parses a user's file.
class SdlSoundOutput final : public SoundOutput
{
public:
    explicit SdlSoundOutput(SdlSoundTimings timings = {});
    // Closes the device and ends the worker, waiting a few seconds at most.
    ~SdlSoundOutput() override;

    bool IsSupported() override { return true; }
    Start StartFile(const QString& fileName, Format format) override;
    Start StartBytes(const QByteArray& bytes, Format format) override;
    bool IsReady() const override;
    void Prepare() override;
    bool IsPlaying() const override;
    void SetEndedHandler(std::function<void(End)> handler) override;
    void Close() override;

    // Whether the audio device is open now (the worker opens and closes it: it changes between calls).
    bool IsOpen() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
