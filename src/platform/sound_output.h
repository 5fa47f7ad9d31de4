#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The one stream the program's sounds come out of: one WAV or MP3 sound at a time, played from its start to its
// end. Create and use it on the user-interface thread; no call waits for the audio device or a decoder.
class SoundOutput
{
public:
    // What the file's name says it holds. The data has the last word: RIFF WAVE data always plays as WAV (a WAV file
    // named ".mp3" plays), anything else as MP3.
    enum class Format
    {
        Wav,
        Mp3
    };
    enum class Start
    {
        Started, // accepted: it plays as soon as the device is open and the data decoded
        Undecodable, // neither decoder accepts the data, or the file cannot be read
        NoDevice, // no sound can come out now (no backend, no audio device)
    };
    // How a started sound ended.
    enum class End
    {
        Played, // it came out to its end
        Undecodable, // the data could not be read or decoded: nothing came out
        NoDevice, // the audio device could not be opened: nothing came out
    };

    virtual ~SoundOutput() = default;

    // False when no sound can ever come out (the backend is missing or could not be loaded). Never waits for the
    // backend's loading.
    virtual bool IsSupported() = 0;
    // Starts the file from its beginning and returns at once. A sound still playing is cut off: callers wait for its
    // end first. A failure found after the return ends the sound at once through the ended handler.
    virtual Start StartFile(const QString& fileName, Format format) = 0;
    // The same for a sound held in memory; the output keeps its own reference to the bytes while it plays.
    virtual Start StartBytes(const QByteArray& bytes, Format format) = 0;
    // True while the audio device is open, so that a start sounds at once instead of after the device's opening.
    virtual bool IsReady() const = 0;
    // Opens the device in the background without sounding, for a sound to come soon; it closes again after the idle
    // delay when nothing plays. Does nothing while the device is open or after a failed open within the retry delay.
    virtual void Prepare() = 0;
    // True from a start that answered Started until its end has been reported to the ended handler, the time it
    // waits for the device and the decoder included.
    virtual bool IsPlaying() const = 0;
    // Called on the user-interface thread, once for each started sound when it has ended, never from inside a
    // start. The end is the one the mixer reports; a sound whose end is never reported counts as ended well after
    // its length.
    virtual void SetEndedHandler(std::function<void(End)> handler) = 0;
    // Stops what plays, without reporting its end, and returns at once; the device is released soon after. A later
    // start opens it again.
    virtual void Close() = 0;
};

// The platform's output: the SDL sound module "zen_sound_sdl" from the first of the folders that holds it, loaded
// on a thread of its own at the first sound or preparation; a start made meanwhile answers Started and sounds once
// the module is there, or ends with NoDevice when it cannot be loaded. Without a module file every start answers
// NoDevice.
std::unique_ptr<SoundOutput> CreateSoundOutput(const QStringList& moduleFolders);
