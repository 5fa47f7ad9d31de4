/*
 * Converts the 44-byte little-endian TZI value to and from TIME_ZONE_INFORMATION: three signed
 * 32-bit biases at offsets 0, 4 and 8, then the standard date at 12 and the daylight date at 28,
 * each eight 16-bit fields.
 */
#include "worldtime/tzi_bytes.h"

#include <QtEndian>

namespace {

constexpr int SystemTimeFields = 8;

void ReadSystemTime(const uchar* bytes, SYSTEMTIME& time)
{
    std::uint16_t fields[SystemTimeFields];
    for (int i = 0; i < SystemTimeFields; ++i) {
        fields[i] = qFromLittleEndian<std::uint16_t>(bytes + 2 * i);
    }
    // Aggregate initialisation in member order: year, month, day of week, day, hour, minute,
    // second, milliseconds, the same order WriteSystemTime writes.
    time = { fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7] };
}

void WriteSystemTime(const SYSTEMTIME& time, uchar* bytes)
{
    const std::uint16_t fields[SystemTimeFields] = { time.wYear, time.wMonth, time.wDayOfWeek, time.wDay, time.wHour,
        time.wMinute, time.wSecond, time.wMilliseconds };
    for (int i = 0; i < SystemTimeFields; ++i) {
        qToLittleEndian(fields[i], bytes + 2 * i);
    }
}

} // namespace

std::optional<TIME_ZONE_INFORMATION> DecodeTzi(const QByteArray& bytes)
{
    if (bytes.size() != TziSize) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    TIME_ZONE_INFORMATION info;
    info.Bias = qFromLittleEndian<std::int32_t>(data);
    info.StandardBias = qFromLittleEndian<std::int32_t>(data + 4);
    info.DaylightBias = qFromLittleEndian<std::int32_t>(data + 8);
    ReadSystemTime(data + 12, info.StandardDate);
    ReadSystemTime(data + 28, info.DaylightDate);
    return info;
}

QByteArray EncodeTzi(const TIME_ZONE_INFORMATION& zoneInfo)
{
    // Zero-filled to full size; the writes that follow cover every byte from offset 0 to 43.
    QByteArray bytes(TziSize, '\0');
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian(zoneInfo.Bias, data);
    qToLittleEndian(zoneInfo.StandardBias, data + 4);
    qToLittleEndian(zoneInfo.DaylightBias, data + 8);
    WriteSystemTime(zoneInfo.StandardDate, data + 12);
    WriteSystemTime(zoneInfo.DaylightDate, data + 28);
    return bytes;
}
