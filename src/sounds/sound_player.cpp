#include "sounds/sound_player.h"

#include "app/nested_wait.h"
#include "platform/sound_output.h"

#include <QFileInfo>
#include <QResource>

#include <algorithm>
#include <optional>

namespace {

// The extension is taken from the file name's last dot, letter case ignored.
std::optional<SoundOutput::Format> FormatOf(const QFileInfo& file)
{
    const QString suffix = file.suffix();
    if (suffix.compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0) {
        return SoundOutput::Format::Wav;
    }
    if (suffix.compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0) {
        return SoundOutput::Format::Mp3;
    }
    return std::nullopt;
}

TPlayResult ResultOf(SoundOutput::Start start)
{
    switch (start) {
    case SoundOutput::Start::Started:
        return TPlayResult::Played;
    case SoundOutput::Start::Undecodable:
        return TPlayResult::Undecodable;
    case SoundOutput::Start::NoDevice:
        break;
    }
    return TPlayResult::NoDevice;
}

bool IsResource(const QString& fileName)
{
    return fileName.startsWith(QLatin1Char(':'));
}

} // namespace

struct TSoundPlayer::TWaiter
{
    TWaitRule rule;
    TNestedWait wait;
    bool woken = false;
};

TSoundPlayer::TSoundPlayer(SoundOutput& output)
    : m_output(output)
{
    m_output.SetEndedHandler([this] { WakeNext(); });
}

TSoundPlayer::~TSoundPlayer()
{
    m_output.SetEndedHandler({});
}

TPlayResult TSoundPlayer::PlaySoundFile(const QString& fileName, TWaitRule rule)
{
    if (m_ended) {
        return TPlayResult::Refused;
    }
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.isFile()) {
        return TPlayResult::NoFile;
    }
    const std::optional<SoundOutput::Format> format = FormatOf(file);
    if (!format) {
        return TPlayResult::Extension;
    }
    if (rule == TWaitRule::AtMostOneWaiting && OneWaits(rule)) {
        return TPlayResult::Skipped;
    }
    if (!m_output.IsSupported()) {
        return TPlayResult::NoDevice;
    }
    while (m_output.IsPlaying()) {
        if (!WaitTurn(rule)) {
            return TPlayResult::Refused;
        }
    }
    const SoundOutput::Start start = IsResource(fileName)
        ? m_output.StartBytes(QResource(fileName).uncompressedData(), *format)
        : m_output.StartFile(fileName, *format);
    if (!m_output.IsPlaying()) {
        // Nothing started: the next request waiting must not wait for an end that never comes.
        WakeNext();
    }
    return ResultOf(start);
}

bool TSoundPlayer::IsSoundPlaying() const
{
    return !m_ended && m_output.IsPlaying();
}

void TSoundPlayer::EndAll()
{
    m_ended = true;
    for (TWaiter* waiter : m_waiters) {
        waiter->woken = true;
        waiter->wait.Wake();
    }
    m_output.Close();
}

bool TSoundPlayer::WaitTurn(TWaitRule rule)
{
    TWaiter waiter { rule, {}, false };
    m_waiters.push_back(&waiter);
    waiter.wait.Wait();
    std::erase(m_waiters, &waiter);
    if (!waiter.woken) {
        // The wait ended without us: the application's event loops are ending, and every later wait would return
        // at once. Nothing more may wait.
        EndAll();
    }
    return !m_ended;
}

void TSoundPlayer::WakeNext()
{
    if (m_waiters.empty()) {
        return;
    }
    TWaiter* innermost = m_waiters.back();
    innermost->woken = true;
    innermost->wait.Wake();
}

bool TSoundPlayer::OneWaits(TWaitRule rule) const
{
    return std::any_of(m_waiters.begin(), m_waiters.end(), [rule](const TWaiter* w) { return w->rule == rule; });
}
