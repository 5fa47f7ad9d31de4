#pragma once

#include "platform/sound_output.h"

#include <memory>

// Timings of the SDL output, in milliseconds; tests shorten them.
struct SdlSoundTimings
{
    int idleClose = 3000; // the device closes this long after the last sound ended
    int retryOpen = 10000; // after a failed open, sounds are skipped this long before the next try
    int endGrace = 2000; // a sound whose end is not reported by its length plus this counts as ended
};

// The output over SDL2_mixer's one music stream. The audio device is open only while sounding: it opens at a
// start and closes after the idle delay. The decoder is named from the format, never guessed from the data, so
// no other decoder of the library parses a user's file.
class SdlSoundOutput final : public SoundOutput
{
public:
    explicit SdlSoundOutput(SdlSoundTimings timings = {});
    ~SdlSoundOutput() override;

    bool IsSupported() override { return true; }
    Start StartFile(const QString& fileName, Format format) override;
    Start StartBytes(const QByteArray& bytes, Format format) override;
    bool IsPlaying() const override;
    void SetEndedHandler(std::function<void()> handler) override;
    void Close() override;

    // Whether the audio device is open now.
    bool IsOpen() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
