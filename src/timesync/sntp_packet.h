#pragma once

#include "timesync/ntp_timestamp.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The 48-byte SNTP packet of RFC 4330 section 4, multi-byte fields big-endian. Only what a unicast client
// sends and reads is modelled.

inline constexpr std::size_t SntpPacketSize = 48;
using SntpPacket = std::array<std::uint8_t, SntpPacketSize>;

// Byte offsets of the fields this client uses.
namespace SntpOffset {
inline constexpr std::size_t Flags = 0; // LI (bits 7-6), version (5-3), mode (2-0)
inline constexpr std::size_t Stratum = 1;
inline constexpr std::size_t Originate = 24;
inline constexpr std::size_t Transmit = 40;
} // namespace SntpOffset

namespace SntpMode {
inline constexpr std::uint8_t Client = 3;
inline constexpr std::uint8_t Server = 4;
} // namespace SntpMode

inline constexpr std::uint8_t SntpLeapAlarm = 3; // the server's clock is not synchronized

// A client request: LI 0, version 3, mode 3 (byte 0 = 0x1B), every other field zero but the transmit timestamp.
SntpPacket EncodeSntpRequest(NtpTimestamp transmit);

// The fields of a reply this client reads.
struct SntpReply
{
    std::uint8_t leap = 0;
    std::uint8_t version = 0;
    std::uint8_t mode = 0;
    std::uint8_t stratum = 0;
    NtpTimestamp originate;
    NtpTimestamp transmit;
};

// The fields of a packet, or nothing when it is shorter than 48 bytes. Longer input is read up to byte 48.
std::optional<SntpReply> DecodeSntpPacket(std::span<const std::uint8_t> bytes);

// A big-endian NTP timestamp at offset; the caller guarantees 8 bytes there.
NtpTimestamp ReadNtpTimestamp(std::span<const std::uint8_t> bytes, std::size_t offset);
void WriteNtpTimestamp(std::span<std::uint8_t> bytes, std::size_t offset, NtpTimestamp timestamp);
