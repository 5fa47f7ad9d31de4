#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// What SDL's disk driver recorded: 16-bit stereo frames at 44.1 kHz, written in real time while the device is open.
struct SoundCapture
{
    static constexpr int Rate = 44100;

    SoundCapture() = default;
    explicit SoundCapture(const QString& path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            *this = SoundCapture(file.readAll());
        }
    }
    explicit SoundCapture(const QByteArray& bytes)
    {
        samples.resize(static_cast<std::size_t>(bytes.size()) / sizeof(std::int16_t));
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(std::int16_t));
    }

    // Milliseconds from the first to the last frame louder than the threshold; 0 when all is silent.
    int SoundingMilliseconds(int threshold = 4) const
    {
        long first = -1;
        long last = -1;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (std::abs(samples[i]) > threshold) {
                last = static_cast<long>(i / 2);
                if (first < 0) {
                    first = last;
                }
            }
        }
        return first < 0 ? 0 : static_cast<int>((last - first + 1) * 1000 / Rate);
    }

    int Peak() const
    {
        int peak = 0;
        for (const std::int16_t sample : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        return peak;
    }

    std::vector<std::int16_t> samples;
};

// Milliseconds from the first to the last sounding sample of a 16-bit mono 44.1 kHz WAV file with a 44-byte
// header, measured as SoundingMilliseconds() measures a capture.
inline int WavSoundingMilliseconds(const QString& path, qint64 keep = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray bytes = file.readAll().mid(44, keep);
    SoundCapture mono;
    mono.samples.resize(static_cast<std::size_t>(bytes.size()) / sizeof(std::int16_t) * 2);
    for (std::size_t i = 0; i < mono.samples.size() / 2; ++i) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.constData() + i * sizeof(sample), sizeof(sample));
        mono.samples[2 * i] = mono.samples[2 * i + 1] = sample;
    }
    return mono.SoundingMilliseconds();
}

// Sends what the output plays to a new capture file.
inline void CaptureInto(const QString& path)
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
}
