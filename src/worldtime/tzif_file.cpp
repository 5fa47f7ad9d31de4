/*
 * Parses a TZif file of version 2 or later into its 64-bit transition table, local time types and
 * footer TZ string. The version 1 block is skipped using its header's counts, then the second
 * header sizes the 64-bit block, whose full length is checked once before anything is read from
 * it. Malformed input anywhere gives no data rather than a partial table.
 */
#include "worldtime/tzif_file.h"

#include <QtEndian>

namespace {

// Magic (4), version (1), 15 reserved bytes, then six 32-bit counts.
constexpr qsizetype HeaderSize = 44;

// RFC 8536 section 3.2: a UTC offset lies in (-25 h, +26 h); -2^31 is forbidden outright. The rule arithmetic
// relies on this range.
constexpr std::int32_t MinUtcOffset = -89999;
constexpr std::int32_t MaxUtcOffset = 93599;

struct THeader
{
    char version = 0;
    std::uint32_t isutcnt = 0;
    std::uint32_t isstdcnt = 0;
    std::uint32_t leapcnt = 0;
    std::uint32_t timecnt = 0;
    std::uint32_t typecnt = 0;
    std::uint32_t charcnt = 0;

    // Bytes of the data block that follows this header, for a given size of a time value.
    qint64 DataSize(int timeSize) const
    {
        // For example, with 4-byte times, timecnt 10, typecnt 3 and charcnt 12 give 10 * 5 + 3 * 6
        // + 12 = 80 bytes.
        return qint64(timecnt) * (timeSize + 1) + qint64(typecnt) * 6 + charcnt + qint64(leapcnt) * (timeSize + 4)
            + isstdcnt + isutcnt;
    }
};

// Reads big-endian values from a byte array, failing once instead of reading past its end.
class TCursor
{
public:
    explicit TCursor(const QByteArray& bytes)
        : m_bytes(bytes)
    { }

    // Read does no bounds check of its own; callers must first confirm the bytes with Has.
    bool Has(qint64 count) const { return count >= 0 && m_pos + count <= m_bytes.size(); }
    qsizetype Pos() const { return m_pos; }
    void Skip(qint64 count) { m_pos += static_cast<qsizetype>(count); }

    template <typename T> T Read()
    {
        const T value = qFromBigEndian<T>(m_bytes.constData() + m_pos);
        m_pos += static_cast<qsizetype>(sizeof(T));
        return value;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

std::optional<THeader> ReadHeader(TCursor& cursor, const QByteArray& bytes)
{
    if (!cursor.Has(HeaderSize) || bytes.mid(cursor.Pos(), 4) != "TZif") {
        return std::nullopt;
    }
    THeader header;
    header.version = bytes[cursor.Pos() + 4];
    cursor.Skip(20);
    header.isutcnt = cursor.Read<std::uint32_t>();
    header.isstdcnt = cursor.Read<std::uint32_t>();
    header.leapcnt = cursor.Read<std::uint32_t>();
    header.timecnt = cursor.Read<std::uint32_t>();
    header.typecnt = cursor.Read<std::uint32_t>();
    header.charcnt = cursor.Read<std::uint32_t>();
    // A type index is one byte, so at most 256 types are reachable; zero types would leave nothing
    // to apply before the first transition.
    if (header.typecnt == 0 || header.typecnt > 256) {
        return std::nullopt;
    }
    return header;
}

bool ReadTable(TCursor& cursor, const THeader& header, TTzifData& data)
{
    for (std::uint32_t i = 0; i < header.timecnt; ++i) {
        data.times.push_back(cursor.Read<std::int64_t>());
        // Times must strictly ascend, which the binary searches of the timeline depend on.
        if (i > 0 && data.times[i] <= data.times[i - 1]) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < header.timecnt; ++i) {
        data.typeIndex.push_back(cursor.Read<std::uint8_t>());
        if (data.typeIndex.back() >= header.typecnt) {
            return false;
        }
    }
    for (std::uint32_t i = 0; i < header.typecnt; ++i) {
        TTzifType type;
        const auto utcOffset = cursor.Read<std::int32_t>();
        if (utcOffset < MinUtcOffset || utcOffset > MaxUtcOffset) {
            return false;
        }
        type.utcOffset = utcOffset;
        type.isDst = cursor.Read<std::uint8_t>() != 0;
        cursor.Skip(1); // abbreviation index
        data.types.push_back(type);
    }
    // Skips the abbreviation characters, leap-second records and indicator flags, none of which
    // are used.
    cursor.Skip(header.DataSize(8) - (qint64(header.timecnt) * 9 + qint64(header.typecnt) * 6));
    return true;
}

std::optional<QString> ReadFooter(const QByteArray& bytes, qsizetype from)
{
    if (from >= bytes.size() || bytes[from] != '\n') {
        return std::nullopt;
    }
    // The footer lies between two newlines and may be empty; without the closing newline the file
    // is rejected.
    const qsizetype end = bytes.indexOf('\n', from + 1);
    if (end < 0) {
        return std::nullopt;
    }
    return QString::fromLatin1(bytes.mid(from + 1, end - from - 1));
}

} // namespace

std::optional<TTzifData> ParseTzif(const QByteArray& bytes)
{
    TCursor cursor(bytes);
    const auto first = ReadHeader(cursor, bytes);
    // Versions compare as characters, so '2', '3' and later pass, and a version 1 file, whose
    // version byte is zero, fails.
    if (!first || first->version < '2' || !cursor.Has(first->DataSize(4))) {
        return std::nullopt;
    }
    cursor.Skip(first->DataSize(4));
    const auto second = ReadHeader(cursor, bytes);
    if (!second || !cursor.Has(second->DataSize(8))) {
        return std::nullopt;
    }
    TTzifData data;
    if (!ReadTable(cursor, *second, data)) {
        return std::nullopt;
    }
    auto footer = ReadFooter(bytes, cursor.Pos());
    if (!footer) {
        return std::nullopt;
    }
    data.footer = *footer;
    return data;
}
