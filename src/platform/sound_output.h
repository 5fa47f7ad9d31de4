#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The one stream the program's sounds come out of: one WAV or MP3 sound at a time, played from its start to its
// end. Create and use it on the user-interface thread.
class SoundOutput
{
public:
    // The decoder tried first; the other one is tried when it refuses the data (a WAV file named ".mp3" plays).
    enum class Format
    {
        Wav,
        Mp3
    };
    enum class Start
    {
        Started,
        Undecodable, // neither decoder accepts the data, or the file cannot be read
        NoDevice, // no sound can come out now (no backend, no audio device)
    };

    virtual ~SoundOutput() = default;

    // False when no sound can ever come out (the backend is missing). May load the backend.
    virtual bool IsSupported() = 0;
    // Starts the file from its beginning. A sound still playing is cut off: callers wait for its end first.
    virtual Start StartFile(const QString& fileName, Format format) = 0;
    // The same for a sound held in memory; the output keeps its own reference to the bytes while it plays.
    virtual Start StartBytes(const QByteArray& bytes, Format format) = 0;
    // True from a successful start until its end has been reported to the ended handler.
    virtual bool IsPlaying() const = 0;
    // Called on the user-interface thread, once for each started sound when it has ended, never from inside a
    // start. A sound whose end the device does not report counts as ended a little after its length.
    virtual void SetEndedHandler(std::function<void()> handler) = 0;
    // Stops what plays, without reporting its end, and releases the device at once. A later start opens it again.
    virtual void Close() = 0;
};

// The platform's output: the SDL sound module "zen_sound_sdl" from the first of the folders that holds it, loaded
// at the first sound. Without the module every start answers NoDevice.
std::unique_ptr<SoundOutput> CreateSoundOutput(const QStringList& moduleFolders);
