#include "platform/linux/sdl_sound_output.h"

#include "platform/linux/sdl_sound_worker.h"

#include <QElapsedTimer>
#include <QObject>

#include <cstdint>

struct SdlSoundOutput::Private
{
    explicit Private(SdlSoundTimings t)
        : timings(t)
        , worker(t, [this](std::uint64_t id, End end) {
            QMetaObject::invokeMethod(
                &context, [this, id, end] { Ended(id, end); }, Qt::QueuedConnection);
        })
    { }

    Start Accept(SdlSoundWorker::Sound sound);
    void Ended(std::uint64_t id, End end);

    const SdlSoundTimings timings;
    QObject context; // receives the worker's reports; deleting it drops those still queued
    std::function<void(End)> ended;
    std::uint64_t lastId = 0; // the sound accepted last
    bool playing = false; // lastId has not ended yet
    QElapsedTimer failedOpen; // since the worker last found that the device cannot open
    SdlSoundWorker worker; // last: ended first, and it reports to the members above
};

SoundOutput::Start SdlSoundOutput::Private::Accept(SdlSoundWorker::Sound sound)
{
    // The worker does not try again this soon either; answering here spares every tick a round trip.
    if (failedOpen.isValid() && !failedOpen.hasExpired(timings.retryOpen)) {
        return Start::NoDevice;
    }
    sound.id = ++lastId;
    playing = true;
    worker.Play(std::move(sound));
    return Start::Started;
}

void SdlSoundOutput::Private::Ended(std::uint64_t id, End end)
{
    if (end == End::NoDevice) {
        failedOpen.start();
    }
    if (!playing || id != lastId) {
        return; // cut off or closed since
    }
    playing = false;
    if (ended) {
        ended(end);
    }
}

SdlSoundOutput::SdlSoundOutput(SdlSoundTimings timings)
    : d(std::make_unique<Private>(timings))
{ }

SdlSoundOutput::~SdlSoundOutput() = default;

SoundOutput::Start SdlSoundOutput::StartFile(const QString& fileName, Format)
{
    return d->Accept({ 0, fileName, {} });
}

SoundOutput::Start SdlSoundOutput::StartBytes(const QByteArray& bytes, Format)
{
    return d->Accept({ 0, {}, bytes });
}

bool SdlSoundOutput::IsPlaying() const
{
    return d->playing;
}

void SdlSoundOutput::SetEndedHandler(std::function<void(End)> handler)
{
    d->ended = std::move(handler);
}

void SdlSoundOutput::Close()
{
    d->playing = false;
    ++d->lastId; // what the worker still reports about the sound that played is dropped
    d->worker.Close();
}

bool SdlSoundOutput::IsReady() const
{
    return d->worker.IsOpen();
}

void SdlSoundOutput::Prepare()
{
    d->worker.Prepare();
}

bool SdlSoundOutput::IsOpen() const
{
    return d->worker.IsOpen();
}
