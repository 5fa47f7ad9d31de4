#pragma once

#include "timesync/ntp_timestamp.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What a test server answers to one request, written once and played on the fake network and on 127.0.0.1.

// 9 December 2025 12:00:00.5 UTC: day 46000.5 and half a second.
inline constexpr NtpTimestamp ServerTransmit { 3974270400u, 0x80000000u };
// A time a stranger offers: one hour later. Seeing it as the result means a stranger was believed.
inline constexpr NtpTimestamp StrangerTransmit { 3974274000u, 0x80000000u };

struct ReplyFields
{
    std::uint8_t leap = 0;
    std::uint8_t version = 3;
    std::uint8_t mode = 4;
    std::uint8_t stratum = 2;
    std::optional<NtpTimestamp> originate = std::nullopt; // when empty, the request's transmit timestamp
    NtpTimestamp transmit = ServerTransmit;
    std::size_t size = 48;
};

// A reply to request with these fields; a size past 48 pads with zeros.
std::vector<std::uint8_t> BuildReply(std::span<const std::uint8_t> request, const ReplyFields& fields);

struct ScriptedDatagram
{
    enum class Sender
    {
        Server,
        OtherPort, // the server's address, another port
        OtherAddress, // another address, the server's port
    };
    Sender sender = Sender::Server;
    std::vector<std::uint8_t> bytes;
};

using ReplyScript = std::function<std::vector<ScriptedDatagram>(std::span<const std::uint8_t> request)>;

struct ExchangeCase
{
    std::string name;
    ReplyScript script;
    bool answered = false; // the query gives ServerTransmit; else it gives 0
};

// Every row: usable replies, refused replies, strangers and impostors ahead of the real reply, and silence.
std::vector<ExchangeCase> ExchangeCases();
