/*
 * Plays sound files one at a time through a SoundOutput; a request made while another sound plays
 * waits in a nested event loop. Waiters are pointers to records on their callers' stacks, and each
 * end of a sound wakes only the latest one, which starts its own sound. Files that ended as
 * undecodable are remembered by name, size and modification time and are not tried again until one
 * of these changes. Once EndAll has run, every later request is refused.
 */
#include "sounds/sound_player.h"

#include "app/nested_wait.h"
#include "platform/sound_output.h"

#include <QDateTime>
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
    // The handler captures this; the destructor clears it so the output cannot call into a
    // destroyed player.
    m_output.SetEndedHandler([this](SoundOutput::End end) { SoundEnded(end); });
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
    // Only an AtMostOneWaiting request is skipped, and only when another request of that rule
    // already waits; a tick arriving while a tick waits returns Skipped.
    if (rule == TWaitRule::AtMostOneWaiting && OneWaits(rule)) {
        return TPlayResult::Skipped;
    }
    if (!m_output.IsSupported()) {
        return TPlayResult::NoDevice;
    }
    // Checked again after each wake: if the output is playing again, this request waits another
    // turn.
    while (m_output.IsPlaying()) {
        if (!WaitTurn(rule)) {
            return TPlayResult::Refused;
        }
    }
    // Read afresh: the file may have changed during a wait.
    const QFileInfo now(fileName);
    const TFileStamp stamp { fileName, now.size(), now.lastModified().toMSecsSinceEpoch() };
    SoundOutput::Start start = SoundOutput::Start::Undecodable;
    // A stamp that failed before counts as Undecodable without reaching the output.
    if (!FailedBefore(stamp)) {
        start = IsResource(fileName) ? m_output.StartBytes(QResource(fileName).uncompressedData(), *format)
                                     : m_output.StartFile(fileName, *format);
    }
    if (start == SoundOutput::Start::Started) {
        m_sounding = stamp;
    }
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

bool TSoundPlayer::IsDeviceReady() const
{
    return !m_ended && m_output.IsReady();
}

void TSoundPlayer::PrepareDevice()
{
    if (!m_ended) {
        m_output.Prepare();
    }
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
    // The record lives in this frame and is erased before returning, so m_waiters never keeps a
    // pointer to it after this call.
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
    // The latest waiter sits in the innermost nested wait, the only one that can return first.
    TWaiter* innermost = m_waiters.back();
    innermost->woken = true;
    innermost->wait.Wake();
}

void TSoundPlayer::SoundEnded(SoundOutput::End end)
{
    if (end == SoundOutput::End::Undecodable && m_sounding && !FailedBefore(*m_sounding)) {
        m_undecodable.push_back(*m_sounding);
        // At most RememberedFailures stamps are kept; the oldest is dropped first.
        if (m_undecodable.size() > RememberedFailures) {
            m_undecodable.pop_front();
        }
    }
    // Cleared so that a later undecodable end is not charged to this file.
    m_sounding.reset();
    WakeNext();
}

bool TSoundPlayer::FailedBefore(const TFileStamp& file) const
{
    return std::find(m_undecodable.begin(), m_undecodable.end(), file) != m_undecodable.end();
}

bool TSoundPlayer::OneWaits(TWaitRule rule) const
{
    return std::any_of(m_waiters.begin(), m_waiters.end(), [rule](const TWaiter* w) { return w->rule == rule; });
}
