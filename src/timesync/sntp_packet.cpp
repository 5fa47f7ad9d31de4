/*
 * Builds the client request and reads the reply's fields at fixed byte offsets, with every
 * multi-byte value in big-endian order. Timestamps are written and read as two 32-bit words:
 * seconds, then fraction. Index bounds are not checked here; DecodeSntpPacket checks the length
 * first, and other callers must ensure 8 bytes at the offset.
 */
#include "timesync/sntp_packet.h"

namespace {

constexpr std::uint8_t RequestVersion = 3;

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    // The most significant byte comes first: 0x12 0x34 0x56 0x78 reads as 0x12345678.
    return std::uint32_t { bytes[offset] } << 24 | std::uint32_t { bytes[offset + 1] } << 16
        | std::uint32_t { bytes[offset + 2] } << 8 | std::uint32_t { bytes[offset + 3] };
}

void WriteBigEndian32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    bytes[offset] = static_cast<std::uint8_t>(value >> 24);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 16);
    bytes[offset + 2] = static_cast<std::uint8_t>(value >> 8);
    bytes[offset + 3] = static_cast<std::uint8_t>(value);
}

} // namespace

NtpTimestamp ReadNtpTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return { ReadBigEndian32(bytes, offset), ReadBigEndian32(bytes, offset + 4) };
}

void WriteNtpTimestamp(std::span<std::uint8_t> bytes, std::size_t offset, NtpTimestamp timestamp)
{
    WriteBigEndian32(bytes, offset, timestamp.seconds);
    WriteBigEndian32(bytes, offset + 4, timestamp.fraction);
}

SntpPacket EncodeSntpRequest(NtpTimestamp transmit)
{
    // Zero-initialized, so every field except flags and transmit goes out as zero.
    SntpPacket packet {};
    // 3 << 3 | 3 is 27, which is 0x1B; the LI bits stay 0.
    packet[SntpOffset::Flags] = static_cast<std::uint8_t>(RequestVersion << 3 | SntpMode::Client);
    WriteNtpTimestamp(packet, SntpOffset::Transmit, transmit);
    return packet;
}

std::optional<SntpReply> DecodeSntpPacket(std::span<const std::uint8_t> bytes)
{
    // The length is checked first, so no field read past the received bytes.
    if (bytes.size() < SntpPacketSize) {
        return std::nullopt;
    }
    const std::uint8_t flags = bytes[SntpOffset::Flags];
    SntpReply reply;
    // Flags 0xE4 split into leap 3, version 4 and mode 4.
    reply.leap = static_cast<std::uint8_t>(flags >> 6);
    reply.version = static_cast<std::uint8_t>((flags >> 3) & 0x07);
    reply.mode = static_cast<std::uint8_t>(flags & 0x07);
    reply.stratum = bytes[SntpOffset::Stratum];
    reply.originate = ReadNtpTimestamp(bytes, SntpOffset::Originate);
    reply.transmit = ReadNtpTimestamp(bytes, SntpOffset::Transmit);
    return reply;
}
