#pragma once

#include "platform/sound_output.h"
#include "support/fake_clock.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// An output that makes no sound: it records every start and ends a sound when told, or, given a clock, when its
// length has passed at Update(). A file named undecodable is accepted as the real output accepts it and ends as
// undecodable at the next Update(). A start while a sound plays is counted as one cut short.
class FakeSoundOutput final : public SoundOutput
{
public:
    struct Started
    {
        QString fileName; // empty for a sound from memory
        QByteArray bytes;
        Format format;
        std::uint32_t tick; // the clock's tick count at the start
    };

    explicit FakeSoundOutput(const FakeClock* clock = nullptr)
        : m_clock(clock)
    { }

    bool IsSupported() override { return supported; }
    Start StartFile(const QString& fileName, Format format) override { return Begin({ fileName, {}, format, Now() }); }
    Start StartBytes(const QByteArray& bytes, Format format) override { return Begin({ {}, bytes, format, Now() }); }
    bool IsReady() const override { return ready; }
    void Prepare() override { ++prepares; }
    bool IsPlaying() const override { return playing; }
    void SetEndedHandler(std::function<void(End)> handler) override { m_ended = std::move(handler); }
    void Close() override
    {
        playing = false;
        ++closes;
    }

    // Ends the playing sound and reports it, as the device would.
    void Finish(End end = End::Played)
    {
        if (!playing) {
            return;
        }
        playing = false;
        if (m_ended) {
            m_ended(end);
        }
    }

    // Ends an undecodable sound, or the playing sound when its length has passed on the clock.
    void Update()
    {
        if (!playing) {
            return;
        }
        if (undecodable.contains(started.back().fileName)) {
            Finish(End::Undecodable);
        } else if (Now() - started.back().tick >= LengthOf(started.back().fileName)) {
            Finish();
        }
    }

    std::uint32_t LengthOf(const QString& fileName) const
    {
        const auto found = lengths.find(fileName);
        return found == lengths.end() ? defaultLength : found->second;
    }

    int StartsOf(const QString& fileName) const
    {
        int count = 0;
        for (const Started& start : started) {
            count += start.fileName == fileName ? 1 : 0;
        }
        return count;
    }

    std::vector<Started> started;
    bool playing = false;
    bool supported = true;
    bool ready = true; // the device is open
    int prepares = 0;
    QSet<QString> undecodable; // file names that end as undecodable at once
    std::map<QString, std::uint32_t> lengths; // ms, by file name
    std::uint32_t defaultLength = 1000;
    int cutShort = 0;
    int closes = 0;

private:
    Start Begin(Started start)
    {
        if (!supported) {
            return Start::NoDevice;
        }
        cutShort += playing ? 1 : 0;
        playing = true;
        started.push_back(std::move(start));
        return Start::Started;
    }

    std::uint32_t Now() const { return m_clock ? m_clock->tick : 0; }

    const FakeClock* m_clock;
    std::function<void(End)> m_ended;
};
