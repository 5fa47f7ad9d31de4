#pragma once

#include "timesync/sntp_packet.h"

#include <cstdint>
#include <span>

// What a unicast client makes of a datagram from the server's address and port.
enum class SntpVerdict
{
    Accepted,
    // Not an answer to our request (RFC 4330 section 5): dropped like a datagram from a stranger; the wait goes on.
    NotServerMode,
    OriginateMismatch,
    // An answer to our request that carries no usable time: the query ends without one.
    TooShort,
    ClockNotSynchronized,
    ZeroTransmitTime,
    UnusableStratum,
};

// True for the verdicts that drop the datagram and keep waiting for the real answer.
bool IsForeignDatagram(SntpVerdict verdict);

// The checks one by one, named after the rule they implement. Each reads only bytes that are there.
// RFC 4330 section 5: a unicast server answers in mode 4.
bool Rfc4330Sec5ServerMode(std::span<const std::uint8_t> datagram);
// RFC 4330 section 5: the originate timestamp repeats, byte for byte, the transmit timestamp we sent.
bool Rfc4330Sec5OriginateMatches(std::span<const std::uint8_t> datagram, const SntpPacket& request);
// RFC 4330 section 5: LI 3 means the server's clock is not synchronized.
bool Rfc4330Sec5LeapNotAlarm(const SntpReply& reply);
// RFC 4330 section 5: a zero transmit timestamp carries no time.
bool Rfc4330Sec5TransmitNotZero(const SntpReply& reply);
// RFC 4330 sections 5 and 8: stratum 0 is a kiss-o'-death, above 15 is unsynchronized or invalid.
bool Rfc4330Sec5StratumUsable(const SntpReply& reply);

// All checks in order: first whether the datagram answers our request, then whether it carries a usable time.
SntpVerdict JudgeSntpReply(std::span<const std::uint8_t> datagram, const SntpPacket& request);
