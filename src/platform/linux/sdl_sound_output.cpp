#include "platform/linux/sdl_sound_output.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace {

Q_LOGGING_CATEGORY(lcSdlSound, "zentrova.sound", QtCriticalMsg)

constexpr int SampleRate = 44100;
constexpr int Channels = 2;
constexpr int ChunkFrames = 1024;
constexpr int UnknownLengthPoll = 1000;

void LogSdl(const char* what)
{
    qCWarning(lcSdlSound) << what << SDL_GetError();
}

// SDL's own messages go to our category instead of standard error.
void SDLCALL RouteSdlLog(void*, int, SDL_LogPriority, const char* message)
{
    qCWarning(lcSdlSound) << message;
}

Mix_MusicType Decoder(SoundOutput::Format format)
{
    return format == SoundOutput::Format::Mp3 ? MUS_MP3 : MUS_WAV;
}

SoundOutput::Format Other(SoundOutput::Format format)
{
    return format == SoundOutput::Format::Mp3 ? SoundOutput::Format::Wav : SoundOutput::Format::Mp3;
}

bool IsRiffWave(const QByteArray& head)
{
    return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// The decoders to try, in order: the named one, then the other. A WAV file named ".mp3" goes to the WAV decoder
// first, as the MP3 decoder would accept it and play silence after resyncing over the samples.
std::array<SoundOutput::Format, 2> DecoderOrder(SoundOutput::Format format, const QByteArray& head)
{
    if (format == SoundOutput::Format::Mp3 && IsRiffWave(head)) {
        format = SoundOutput::Format::Wav;
    }
    return { format, Other(format) };
}

} // namespace

struct SdlSoundOutput::Private
{
    explicit Private(SdlSoundTimings t)
        : timings(t)
    {
        idleTimer.setSingleShot(true);
        QObject::connect(&idleTimer, &QTimer::timeout, &context, [this] { CloseDevice(); });
        endTimer.setSingleShot(true);
        QObject::connect(&endTimer, &QTimer::timeout, &context, [this] { EndOverdue(); });
    }

    bool OpenDevice();
    void CloseDevice();
    void FreeMusic();
    // Plays what source opens; a sound from memory brings its bytes, which source then reads from the member.
    Start Play(
        const std::function<SDL_RWops*()>& source, std::array<Format, 2> decoders, const QByteArray& memory = {});
    void Finished(std::uint64_t ofGeneration);
    void EndOverdue();

    // Runs on SDL's audio thread, with the audio locked: it only posts the end to the user-interface thread.
    static void SDLCALL MusicFinished();

    SdlSoundTimings timings;
    QObject context; // receives what the audio thread posts; deleting it drops what is still queued
    QTimer idleTimer;
    QTimer endTimer;
    std::function<void()> ended;
    Mix_Music* music = nullptr;
    QByteArray bytes; // what a sound from memory reads, kept until its music is freed
    bool open = false;
    bool playing = false;
    bool unknownLength = false;
    QElapsedTimer failedOpen;
    std::atomic<std::uint64_t> generation { 0 };

    static std::atomic<Private*> current;
};

std::atomic<SdlSoundOutput::Private*> SdlSoundOutput::Private::current { nullptr };

void SDLCALL SdlSoundOutput::Private::MusicFinished()
{
    Private* self = current.load();
    if (self == nullptr) {
        return;
    }
    const std::uint64_t finished = self->generation.load();
    QMetaObject::invokeMethod(
        &self->context, [self, finished] { self->Finished(finished); }, Qt::QueuedConnection);
}

bool SdlSoundOutput::Private::OpenDevice()
{
    if (open) {
        return true;
    }
    if (failedOpen.isValid() && !failedOpen.hasExpired(timings.retryOpen)) {
        return false;
    }
    // Without this hint SDL installs handlers for SIGINT and SIGTERM where none are set.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zentrova");
    SDL_LogSetOutputFunction(&RouteSdlLog, nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSdl("cannot start SDL's audio:");
        SDL_Quit();
        failedOpen.start();
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        LogSdl("no MP3 decoder:");
    }
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, Channels, ChunkFrames) != 0) {
        LogSdl("cannot open the audio device:");
        Mix_Quit();
        SDL_Quit();
        failedOpen.start();
        return false;
    }
    failedOpen.invalidate();
    current = this;
    Mix_HookMusicFinished(&MusicFinished);
    open = true;
    return true;
}

void SdlSoundOutput::Private::CloseDevice()
{
    idleTimer.stop();
    endTimer.stop();
    playing = false;
    if (!open) {
        return;
    }
    // Unhooked first: once this returns, the audio thread no longer runs the hook.
    Mix_HookMusicFinished(nullptr);
    FreeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    current = nullptr;
    open = false;
}

void SdlSoundOutput::Private::FreeMusic()
{
    if (music != nullptr) {
        Mix_FreeMusic(music);
        music = nullptr;
    }
    bytes.clear();
}

SoundOutput::Start SdlSoundOutput::Private::Play(
    const std::function<SDL_RWops*()>& source, std::array<Format, 2> decoders, const QByteArray& memory)
{
    if (!OpenDevice()) {
        return Start::NoDevice;
    }
    idleTimer.stop();
    endTimer.stop();
    playing = false;
    FreeMusic();
    bytes = memory;
    for (const Format decoder : decoders) {
        SDL_RWops* data = source();
        if (data == nullptr) {
            LogSdl("cannot read the sound:");
            break;
        }
        music = Mix_LoadMUSType_RW(data, Decoder(decoder), 1);
        if (music != nullptr) {
            break;
        }
        LogSdl("the decoder refuses the sound:");
    }
    ++generation;
    if (music == nullptr || Mix_PlayMusic(music, 0) != 0) {
        LogSdl("cannot play the sound:");
        FreeMusic();
        idleTimer.start(timings.idleClose);
        return Start::Undecodable;
    }
    playing = true;
    const double seconds = Mix_MusicDuration(music);
    unknownLength = seconds <= 0;
    endTimer.start(unknownLength ? UnknownLengthPoll : static_cast<int>(seconds * 1000) + timings.endGrace);
    return Start::Started;
}

void SdlSoundOutput::Private::Finished(std::uint64_t ofGeneration)
{
    if (!playing || ofGeneration != generation.load()) {
        return;
    }
    playing = false;
    endTimer.stop();
    idleTimer.start(timings.idleClose);
    if (ended) {
        ended();
    }
}

void SdlSoundOutput::Private::EndOverdue()
{
    if (unknownLength && Mix_PlayingMusic() != 0) {
        endTimer.start(UnknownLengthPoll);
        return;
    }
    qCWarning(lcSdlSound) << "the end of the sound was not reported in time; it counts as ended";
    Finished(generation.load());
}

SdlSoundOutput::SdlSoundOutput(SdlSoundTimings timings)
    : d(std::make_unique<Private>(timings))
{ }

SdlSoundOutput::~SdlSoundOutput()
{
    d->CloseDevice();
}

SoundOutput::Start SdlSoundOutput::StartFile(const QString& fileName, Format format)
{
    QFile file(fileName);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(12) : QByteArray();
    const QByteArray name = QFile::encodeName(fileName);
    return d->Play([&name] { return SDL_RWFromFile(name.constData(), "rb"); }, DecoderOrder(format, head));
}

SoundOutput::Start SdlSoundOutput::StartBytes(const QByteArray& bytes, Format format)
{
    return d->Play([this] { return SDL_RWFromConstMem(d->bytes.constData(), static_cast<int>(d->bytes.size())); },
        DecoderOrder(format, bytes.left(12)), bytes);
}

bool SdlSoundOutput::IsPlaying() const
{
    return d->playing;
}

void SdlSoundOutput::SetEndedHandler(std::function<void()> handler)
{
    d->ended = std::move(handler);
}

void SdlSoundOutput::Close()
{
    d->CloseDevice();
}

bool SdlSoundOutput::IsOpen() const
{
    return d->open;
}
