/*
 * Judges a received datagram against the request it answers, and the first check that fails
 * decides the verdict. The first two checks read raw bytes, so they work on datagrams of any
 * length. They decide whether the datagram answers our request at all. Only then is it decoded,
 * and its leap indicator, transmit time and stratum are checked.
 */
#include "timesync/sntp_reply_checks.h"

#include <algorithm>

namespace {

constexpr std::uint8_t HighestUsableStratum = 15;
constexpr std::size_t TimestampSize = 8;

} // namespace

bool IsForeignDatagram(SntpVerdict verdict)
{
    // Only these two verdicts keep the wait going; every other one ends the query.
    return verdict == SntpVerdict::NotServerMode || verdict == SntpVerdict::OriginateMismatch;
}

bool Rfc4330Sec5ServerMode(std::span<const std::uint8_t> datagram)
{
    // The mode is the low three bits of byte 0; an empty datagram fails and counts as foreign.
    return !datagram.empty() && (datagram[SntpOffset::Flags] & 0x07) == SntpMode::Server;
}

bool Rfc4330Sec5OriginateMatches(std::span<const std::uint8_t> datagram, const SntpPacket& request)
{
    // At least 32 bytes are needed. A 20-byte mode-4 datagram is therefore dropped as a mismatch,
    // while a 40-byte one with a matching originate ends as TooShort.
    if (datagram.size() < SntpOffset::Originate + TimestampSize) {
        return false;
    }
    const auto originate = datagram.subspan(SntpOffset::Originate, TimestampSize);
    const auto sent = std::span<const std::uint8_t>(request).subspan(SntpOffset::Transmit, TimestampSize);
    // Compared byte for byte against the request, so nothing needs to be decoded.
    return std::ranges::equal(originate, sent);
}

bool Rfc4330Sec5LeapNotAlarm(const SntpReply& reply)
{
    return reply.leap != SntpLeapAlarm;
}

bool Rfc4330Sec5TransmitNotZero(const SntpReply& reply)
{
    // Zero only when both seconds and fraction are zero.
    return reply.transmit != NtpTimestamp {};
}

bool Rfc4330Sec5StratumUsable(const SntpReply& reply)
{
    // Strata 1 to 15 pass.
    return reply.stratum != 0 && reply.stratum <= HighestUsableStratum;
}

SntpVerdict JudgeSntpReply(std::span<const std::uint8_t> datagram, const SntpPacket& request)
{
    // The order matters: the foreign checks must come before the content checks, or a stray
    // datagram would end the query.
    if (!Rfc4330Sec5ServerMode(datagram)) {
        return SntpVerdict::NotServerMode;
    }
    if (!Rfc4330Sec5OriginateMatches(datagram, request)) {
        return SntpVerdict::OriginateMismatch;
    }
    // RFC 4330 section 4: a reply is the full 48 bytes.
    const auto reply = DecodeSntpPacket(datagram);
    if (!reply) {
        return SntpVerdict::TooShort;
    }
    if (!Rfc4330Sec5LeapNotAlarm(*reply)) {
        return SntpVerdict::ClockNotSynchronized;
    }
    if (!Rfc4330Sec5TransmitNotZero(*reply)) {
        return SntpVerdict::ZeroTransmitTime;
    }
    if (!Rfc4330Sec5StratumUsable(*reply)) {
        return SntpVerdict::UnusableStratum;
    }
    return SntpVerdict::Accepted;
}
