/*
 * Runs one worker thread that owns SDL's audio and the mixer. Callers and the mixer's finished
 * hooks only queue commands under a mutex. The worker's loop takes the commands one at a time, and
 * between them waits until the nearer of two deadlines: the overdue end of the current sound, or
 * the idle close of the device. A Play opens the device if needed, loads the data as a WAV chunk
 * or as MP3 music and starts it. Its end comes either as a Finished command from a hook or as a
 * passed deadline, and is reported once. The State is shared with the thread, so it outlives an
 * owner that detaches the thread.
 */
#include "platform/linux/sdl_sound_worker.h"

#include <QFile>
#include <QLoggingCategory>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>

namespace {

// The category's default level lets only critical messages through, so the warnings below stay
// silent unless the category is enabled in the logging rules.
Q_LOGGING_CATEGORY(lcSdlSound, "zentrova.sound", QtCriticalMsg)

using SteadyClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// The format OpenDevice asks of the device: 44.1 kHz stereo, with buffers of 1024 frames.
constexpr int SampleRate = 44100;
constexpr int Channels = 2;
constexpr int ChunkFrames = 1024;
constexpr int WavChannel = 0; // the mixer channel WAV sounds play on
// How often a sound of unknown length is checked, and how long the destructor waits for the thread
// before detaching it.
constexpr Milliseconds UnknownLengthPoll { 1000 };
constexpr Milliseconds QuitWait { 5000 };

void LogSdl(const char* what)
{
    qCWarning(lcSdlSound) << what << SDL_GetError();
}

// SDL's own messages go to our category instead of standard error.
void SDLCALL RouteSdlLog(void*, int, SDL_LogPriority, const char* message)
{
    qCWarning(lcSdlSound) << message;
}

// Needs all 12 header bytes, with "RIFF" at offset 0 and "WAVE" at offset 8. The size field
// between them is not checked. Data shorter than 12 bytes is never taken as WAV.
bool IsRiffWave(const char* head, std::size_t size)
{
    return size >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}

// The length of a chunk in the mixer's format, in milliseconds.
std::int64_t ChunkMilliseconds(const Mix_Chunk& chunk)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when no audio is open; -1 then tells Begin that the length is
    // unknown.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return -1;
    }
    const std::int64_t frameBytes = static_cast<std::int64_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    // One frame is a sample of every channel. For example, 16-bit stereo gives 4-byte frames, so
    // at 44100 Hz an alen of 176400 gives 176400 * 1000 / (4 * 44100) = 1000 ms.
    return static_cast<std::int64_t>(chunk.alen) * 1000 / (frameBytes * frequency);
}

} // namespace

// Everything the owner and the thread share. The owner and the thread's lambda each hold a
// shared_ptr to it, so it lives until both let go.
struct SdlSoundWorker::State
{
    // One request to the worker. sound is filled for Play; for Finished only its id is set; the
    // other kinds carry nothing.
    struct Command
    {
        enum class Kind
        {
            Play,
            Prepare,
            Finished, // the mixer reported the end of sound.id
            Close,
            Quit,
        } kind;
        Sound sound;
    };

    State(SdlSoundTimings t, Report r)
        : timings(t)
        , report(std::move(r))
    { }

    // Any thread, the audio thread included.
    void Post(Command command);
    // The worker's thread from here on.
    void Run();
    std::optional<Command> Next();
    void Start(Sound sound);
    void Prepare();
    bool Load(const Sound& sound);
    bool Begin(std::uint64_t id);
    void Finished(std::uint64_t id);
    void EndOverdue();
    void EndSound(SoundOutput::End end);
    void StopSound();
    bool OpenDevice();
    void CloseDevice();
    void Tell(std::uint64_t id, SoundOutput::End end);

    // The mixer's finished hooks: on SDL's audio thread with the audio locked, or inside a halt on the worker's.
    static void SDLCALL ChannelFinished(int channel);
    static void SDLCALL MusicFinished();
    static void HookFired();

    const SdlSoundTimings timings;
    const Report report;

    std::mutex mutex; // guards commands and done
    std::condition_variable wake; // a command came, or the thread is done
    std::deque<Command> commands;
    bool done = false;

    std::mutex reportMutex; // held while reporting, so that the owner can turn reports off
    bool reportsOff = false;

    // Atomic because IsOpen reads it on the owner's thread while the worker writes it.
    std::atomic<bool> open { false };
    // Atomic because the hooks read it on SDL's audio thread.
    std::atomic<std::uint64_t> sounding { 0 }; // what the hooks report; 0 while nothing is meant to play

    // Only the worker's thread.
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    QByteArray bytes; // what a sound from memory reads, kept until it is freed
    // The id the worker is handling now, or 0. Finished compares against it, so a late hook for a
    // sound already replaced is dropped.
    std::uint64_t playing = 0;
    // Set by Begin when no length could be worked out; endAt is then a poll time rather than a
    // deadline.
    bool unknownLength = false;
    std::optional<SteadyClock::time_point> endAt; // when an unreported end counts as come, or the next poll
    std::optional<SteadyClock::time_point> idleAt; // when the idle device closes
    // OpenDevice refuses to try again until retryOpen has passed since this time.
    std::optional<SteadyClock::time_point> failedOpenAt;

    // Static because the mixer's hooks are plain functions with no user pointer. It points at the
    // state that last opened the device, and is cleared when that device closes.
    static std::atomic<State*> hooked; // the state whose device is open
};

std::atomic<SdlSoundWorker::State*> SdlSoundWorker::State::hooked { nullptr };

// May be called from the hooks while the audio is locked. It takes only mutex, which the worker
// holds just while waiting in Next and never while calling the mixer. The notify comes after the
// lock is released.
void SdlSoundWorker::State::Post(Command command)
{
    {
        const std::lock_guard lock(mutex);
        commands.push_back(std::move(command));
    }
    wake.notify_all();
}

void SDLCALL SdlSoundWorker::State::ChannelFinished(int)
{
    HookFired();
}

void SDLCALL SdlSoundWorker::State::MusicFinished()
{
    HookFired();
}

// Whatever channel or music ended, the id comes from sounding rather than from what ended. A hook
// that fires after StopSound has cleared sounding therefore posts nothing.
void SdlSoundWorker::State::HookFired()
{
    State* self = hooked.load();
    if (self == nullptr) {
        return;
    }
    const std::uint64_t id = self->sounding.load();
    if (id != 0) {
        self->Post({ Command::Kind::Finished, { id, {}, {} } });
    }
}

// Both deadlines are checked after every wake, whether a command came or the wait timed out, so a
// stream of commands does not postpone them. Quit closes the device and returns, and the thread's
// lambda then sets done.
void SdlSoundWorker::State::Run()
{
    for (;;) {
        std::optional<Command> command = Next();
        if (command) {
            switch (command->kind) {
            case Command::Kind::Play:
                Start(std::move(command->sound));
                break;
            case Command::Kind::Prepare:
                Prepare();
                break;
            case Command::Kind::Finished:
                Finished(command->sound.id);
                break;
            case Command::Kind::Close:
                CloseDevice();
                break;
            case Command::Kind::Quit:
                CloseDevice();
                return;
            }
        }
        const SteadyClock::time_point now = SteadyClock::now();
        if (endAt && now >= *endAt) {
            EndOverdue();
        }
        if (idleAt && now >= *idleAt) {
            CloseDevice();
        }
    }
}

// Waits for a command until the nearer deadline, or without limit when neither is set. The
// deadlines are read without the lock because only this thread writes them. No command is returned
// when a deadline passed first.
std::optional<SdlSoundWorker::State::Command> SdlSoundWorker::State::Next()
{
    std::optional<SteadyClock::time_point> deadline = endAt;
    if (idleAt && (!deadline || *idleAt < *deadline)) {
        deadline = idleAt;
    }
    std::unique_lock lock(mutex);
    const auto hasCommand = [this] { return !commands.empty(); };
    if (deadline) {
        wake.wait_until(lock, *deadline, hasCommand);
    } else {
        wake.wait(lock, hasCommand);
    }
    if (commands.empty()) {
        return std::nullopt;
    }
    Command command = std::move(commands.front());
    commands.pop_front();
    return command;
}

// The previous sound is cut off without a report. A failed open reports NoDevice and arms no idle
// close, since nothing is open; within retryOpen of a failure, every Play reports NoDevice at
// once. A failed load or start reports Undecodable and keeps the device open for idleClose.
void SdlSoundWorker::State::Start(Sound sound)
{
    StopSound();
    idleAt.reset();
    if (!OpenDevice()) {
        Tell(sound.id, SoundOutput::End::NoDevice);
        return;
    }
    if (!Load(sound) || !Begin(sound.id)) {
        StopSound();
        idleAt = SteadyClock::now() + Milliseconds(timings.idleClose);
        Tell(sound.id, SoundOutput::End::Undecodable);
    }
}

// Opens early only when the device is closed and nothing plays, and arms the idle close. An
// already open device keeps its timers. A failed open is not reported.
void SdlSoundWorker::State::Prepare()
{
    if (playing == 0 && !open && OpenDevice()) {
        idleAt = SteadyClock::now() + Milliseconds(timings.idleClose);
    }
}

bool SdlSoundWorker::State::Load(const Sound& sound)
{
    bytes = sound.bytes;
    SDL_RWops* data = sound.fileName.isEmpty() ? SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()))
                                               : SDL_RWFromFile(QFile::encodeName(sound.fileName).constData(), "rb");
    if (data == nullptr) {
        LogSdl("cannot read the sound:");
        return false;
    }
    // The first 12 bytes are peeked and the stream is rewound, so the loader reads the data from
    // its start. A stream shorter than 12 bytes reads fewer, and got records how many.
    char head[12] = {};
    const std::size_t got = SDL_RWread(data, head, 1, sizeof head);
    if (SDL_RWseek(data, 0, RW_SEEK_SET) != 0) {
        LogSdl("cannot read the sound:");
        SDL_RWclose(data);
        return false;
    }
    // WAV data is never handed to the MP3 decoder: it would take it and play noise or silence after resyncing.
    if (IsRiffWave(head, got)) {
        chunk = Mix_LoadWAV_RW(data, 1);
        if (chunk == nullptr) {
            LogSdl("the WAV loader refuses the sound:");
        }
        return chunk != nullptr;
    }
    // Any data not recognized as WAV goes to the MP3 decoder by type, without the library's own
    // format detection.
    music = Mix_LoadMUSType_RW(data, MUS_MP3, 1);
    if (music == nullptr) {
        LogSdl("the MP3 decoder refuses the sound:");
    }
    return music != nullptr;
}

// Arms endAt from the length. A known length counts as ended after 1.5 times itself plus endGrace:
// a 2000 ms chunk with the default 5000 ms grace gets 3000 + 5000 = 8000 ms if the mixer stays
// silent. An unknown length polls after UnknownLengthPoll.
bool SdlSoundWorker::State::Begin(std::uint64_t id)
{
    // Set before the start: a short sound may end before the call returns.
    sounding = id;
    playing = id;
    std::int64_t length = -1;
    if (chunk != nullptr) {
        if (Mix_PlayChannel(WavChannel, chunk, 0) < 0) {
            LogSdl("cannot play the sound:");
            return false;
        }
        length = ChunkMilliseconds(*chunk);
    } else {
        if (Mix_PlayMusic(music, 0) != 0) {
            LogSdl("cannot play the sound:");
            return false;
        }
        // Mix_MusicDuration gives seconds; zero or less is taken as unknown.
        const double seconds = Mix_MusicDuration(music);
        length = seconds > 0 ? static_cast<std::int64_t>(seconds * 1000) : -1;
    }
    unknownLength = length < 0;
    endAt = SteadyClock::now() + (unknownLength ? UnknownLengthPoll : Milliseconds(length * 3 / 2 + timings.endGrace));
    return true;
}

// A hook posted before a new Start carries the old id, which no longer equals playing. An id of 0
// never matches, since playing is 0 when nothing plays.
void SdlSoundWorker::State::Finished(std::uint64_t id)
{
    if (id != 0 && id == playing) {
        EndSound(SoundOutput::End::Played);
    }
}

// For music of unknown length, the deadline is only a poll: while the music still plays, it is
// re-armed one poll ahead. A chunk of unknown length is not asked, so it ends as played at the
// first poll. Only a known length that ran over is logged.
void SdlSoundWorker::State::EndOverdue()
{
    if (unknownLength && music != nullptr && Mix_PlayingMusic() != 0) {
        endAt = SteadyClock::now() + UnknownLengthPoll;
        return;
    }
    if (!unknownLength) {
        qCWarning(lcSdlSound) << "the mixer did not report the end of the sound in time; it counts as ended";
    }
    EndSound(SoundOutput::End::Played);
}

// The id is read before StopSound clears playing. The idle close is armed before the report.
void SdlSoundWorker::State::EndSound(SoundOutput::End end)
{
    const std::uint64_t id = playing;
    StopSound();
    idleAt = SteadyClock::now() + Milliseconds(timings.idleClose);
    Tell(id, end);
}

void SdlSoundWorker::State::StopSound()
{
    // Cleared first: the halts below run the hooks, which then report nothing.
    sounding = 0;
    playing = 0;
    endAt.reset();
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    if (music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
    // The bytes go only after the chunk and the music that read them are freed.
    bytes.clear();
}

// Each open starts SDL's audio subsystem and the mixer afresh, and CloseDevice quits both. A
// failure at either step undoes what was started and blocks retries for retryOpen. For example,
// with the default 10000 ms, a Play 3 s after a failure reports NoDevice without trying. A missing
// MP3 decoder is only logged, so WAV sounds can still play.
bool SdlSoundWorker::State::OpenDevice()
{
    if (open) {
        return true;
    }
    if (failedOpenAt && SteadyClock::now() - *failedOpenAt < Milliseconds(timings.retryOpen)) {
        return false;
    }
    // Without this hint SDL installs handlers for SIGINT and SIGTERM where none are set.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zentrova");
    SDL_LogSetOutputFunction(&RouteSdlLog, nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSdl("cannot start SDL's audio:");
        SDL_Quit();
        failedOpenAt = SteadyClock::now();
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        LogSdl("no MP3 decoder:");
    }
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, Channels, ChunkFrames) != 0) {
        LogSdl("cannot open the audio device:");
        Mix_Quit();
        SDL_Quit();
        failedOpenAt = SteadyClock::now();
        return false;
    }
    failedOpenAt.reset();
    // Set before the hooks are installed, so a hook that fires at once already finds this state.
    hooked = this;
    Mix_ChannelFinished(&ChannelFinished);
    Mix_HookMusicFinished(&MusicFinished);
    open = true;
    return true;
}

// Clears the idle timer and stops the sound without a report even when the device is closed. A
// Close or Quit after an idle close therefore changes nothing more.
void SdlSoundWorker::State::CloseDevice()
{
    idleAt.reset();
    StopSound();
    if (!open) {
        return;
    }
    // Unhooked first: once these return, the audio thread no longer runs the hooks.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    hooked = nullptr;
    // These undo the Mix_Init and SDL_InitSubSystem calls of OpenDevice.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    open = false;
}

// reportMutex is held through the call, so the destructor's setting of reportsOff waits for a
// report in progress. No report starts after that.
void SdlSoundWorker::State::Tell(std::uint64_t id, SoundOutput::End end)
{
    const std::lock_guard lock(reportMutex);
    if (!reportsOff && report) {
        report(id, end);
    }
}

// The thread captures its own copy of the shared_ptr, so a detached thread keeps the state alive.
// done is set after Run returns and is announced on wake, which the destructor waits on.
SdlSoundWorker::SdlSoundWorker(SdlSoundTimings timings, Report report)
    : m_state(std::make_shared<State>(timings, std::move(report)))
{
    m_thread = std::thread([state = m_state] {
        state->Run();
        {
            const std::lock_guard lock(state->mutex);
            state->done = true;
        }
        state->wake.notify_all();
    });
}

// Quit is queued behind any commands already posted, so those run first. The wait is bounded by
// QuitWait. Either way, reports are turned off before the thread is joined or detached.
SdlSoundWorker::~SdlSoundWorker()
{
    m_state->Post({ State::Command::Kind::Quit, {} });
    bool done = false;
    {
        std::unique_lock lock(m_state->mutex);
        done = m_state->wake.wait_for(lock, QuitWait, [this] { return m_state->done; });
    }
    {
        const std::lock_guard lock(m_state->reportMutex);
        m_state->reportsOff = true;
    }
    if (done) {
        m_thread.join();
    } else {
        qCWarning(lcSdlSound) << "the audio device is still closing; the program goes on without waiting";
        m_thread.detach();
    }
}

void SdlSoundWorker::Play(Sound sound)
{
    m_state->Post({ State::Command::Kind::Play, std::move(sound) });
}

void SdlSoundWorker::Prepare()
{
    m_state->Post({ State::Command::Kind::Prepare, {} });
}

void SdlSoundWorker::Close()
{
    m_state->Post({ State::Command::Kind::Close, {} });
}

bool SdlSoundWorker::IsOpen() const
{
    return m_state->open;
}
