#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

// WAV files of every shape SDL's loader reads, holding a 440 Hz tone of ToneMilliseconds at half the full scale. PCM
// and float are written here; sox made the ADPCM ones at build time (a test that started it would fork beside the
// output's threads).
struct WavShape
{
    enum class Encoding
    {
        Pcm,
        Float,
        ImaAdpcm,
        MsAdpcm,
    };
    const char* name;
    Encoding encoding;
    int rate;
    int channels;
    int bits; // of the PCM or float samples
    const char* file = nullptr; // the ADPCM ones
};

inline constexpr int ToneMilliseconds = 400;

inline constexpr WavShape WavShapes[] = {
    { "Unsigned8Bit8kHz", WavShape::Encoding::Pcm, 8000, 1, 8 },
    { "Signed16Bit44kHz", WavShape::Encoding::Pcm, 44100, 1, 16 },
    { "Signed24Bit48kHzStereo", WavShape::Encoding::Pcm, 48000, 2, 24 },
    { "Float32Bit96kHz", WavShape::Encoding::Float, 96000, 1, 32 },
    { "ImaAdpcm22kHz", WavShape::Encoding::ImaAdpcm, 22050, 1, 4, ZEN_TEST_IMA_ADPCM },
    { "MsAdpcm22kHzStereo", WavShape::Encoding::MsAdpcm, 22050, 2, 4, ZEN_TEST_MS_ADPCM },
};

inline void AppendLe(QByteArray& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// A RIFF WAVE file around one format chunk and the data.
inline QByteArray RiffWave(const QByteArray& format, const QByteArray& data)
{
    QByteArray bytes("RIFF");
    AppendLe(bytes, static_cast<std::uint32_t>(4 + 8 + format.size() + 8 + data.size()), 4);
    bytes.append("WAVEfmt ");
    AppendLe(bytes, static_cast<std::uint32_t>(format.size()), 4);
    bytes.append(format);
    bytes.append("data");
    AppendLe(bytes, static_cast<std::uint32_t>(data.size()), 4);
    bytes.append(data);
    return bytes;
}

inline QByteArray FormatChunk(int tag, int channels, int rate, int blockAlign, int bits)
{
    QByteArray format;
    AppendLe(format, static_cast<std::uint32_t>(tag), 2);
    AppendLe(format, static_cast<std::uint32_t>(channels), 2);
    AppendLe(format, static_cast<std::uint32_t>(rate), 4);
    AppendLe(format, static_cast<std::uint32_t>(rate * blockAlign), 4);
    AppendLe(format, static_cast<std::uint32_t>(blockAlign), 2);
    AppendLe(format, static_cast<std::uint32_t>(bits), 2);
    return format;
}

inline QByteArray PcmToneWav(WavShape::Encoding encoding, int rate, int channels, int bits)
{
    const int frames = rate * ToneMilliseconds / 1000;
    QByteArray data;
    for (int frame = 0; frame < frames; ++frame) {
        const double x = 0.5 * std::sin(2 * std::numbers::pi * 440.0 * frame / rate);
        for (int channel = 0; channel < channels; ++channel) {
            if (encoding == WavShape::Encoding::Float) {
                const float sample = static_cast<float>(x);
                std::uint32_t raw = 0;
                std::memcpy(&raw, &sample, sizeof raw);
                AppendLe(data, raw, 4);
            } else if (bits == 8) {
                AppendLe(data, static_cast<std::uint32_t>(std::lround(128 + 127 * x)), 1);
            } else {
                const long full = (1L << (bits - 1)) - 1;
                AppendLe(data, static_cast<std::uint32_t>(std::lround(full * x)), bits / 8);
            }
        }
    }
    const int tag = encoding == WavShape::Encoding::Float ? 3 : 1;
    return RiffWave(FormatChunk(tag, channels, rate, channels * bits / 8, bits), data);
}

// The tone in the shape's file; empty when the ADPCM file cannot be read.
inline QByteArray ToneWav(const WavShape& shape)
{
    if (shape.file == nullptr) {
        return PcmToneWav(shape.encoding, shape.rate, shape.channels, shape.bits);
    }
    QFile file(QString::fromUtf8(shape.file));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// MP3 frames in a RIFF WAVE file of format 0x55 (MPEG layer 3), which SDL's WAV loader does not read.
inline QByteArray Mp3InRiffWave(const QByteArray& mp3)
{
    QByteArray format = FormatChunk(0x55, 1, 44100, 1, 0);
    AppendLe(format, 12, 2); // the extra bytes: MPEGLAYER3WAVEFORMAT
    AppendLe(format, 1, 2);
    AppendLe(format, 2, 4);
    AppendLe(format, 313, 2);
    AppendLe(format, 1, 2);
    AppendLe(format, 1393, 2);
    return RiffWave(format, mp3);
}
