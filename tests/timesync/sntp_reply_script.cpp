/*
 * Builds SNTP reply datagrams from field descriptions, and the table of exchange cases run against
 * both the fake network and the loopback server. A ReplyScript is a function of the request's
 * bytes, so a reply's originate echoes that request's transmit timestamp unless a row overrides
 * it. Answer keeps a list of sender and field pairs and replays it, in order, for each request.
 */
#include "sntp_reply_script.h"

#include "timesync/sntp_packet.h"

#include <algorithm>

namespace {

using Sender = ScriptedDatagram::Sender;

ReplyScript Answer(std::vector<std::pair<Sender, ReplyFields>> datagrams)
{
    // The pairs are copied into the closure, so the script outlives its argument and rebuilds the
    // datagrams from whichever request it is given.
    return [datagrams](std::span<const std::uint8_t> request) {
        std::vector<ScriptedDatagram> out;
        for (const auto& [sender, fields] : datagrams) {
            out.push_back({ sender, BuildReply(request, fields) });
        }
        return out;
    };
}

ReplyScript Reply(ReplyFields fields)
{
    return Answer({ { Sender::Server, fields } });
}

// A good reply except for its transmit time, so a result of StrangerTransmit shows the impostor
// was believed instead of the real reply.
ReplyFields Stranger()
{
    ReplyFields fields;
    fields.transmit = StrangerTransmit;
    return fields;
}

} // namespace

std::vector<std::uint8_t> BuildReply(std::span<const std::uint8_t> request, const ReplyFields& fields)
{
    SntpPacket packet {};
    // The leap indicator takes the top two bits, version the next three and mode the low three;
    // the defaults 0, 3 and 4 give 0x1C.
    packet[SntpOffset::Flags] = static_cast<std::uint8_t>(fields.leap << 6 | fields.version << 3 | fields.mode);
    packet[SntpOffset::Stratum] = fields.stratum;
    // value_or evaluates its argument either way, so the request's transmit field is read even
    // when a row sets originate.
    const NtpTimestamp originate = fields.originate.value_or(ReadNtpTimestamp(request, SntpOffset::Transmit));
    WriteNtpTimestamp(packet, SntpOffset::Originate, originate);
    WriteNtpTimestamp(packet, SntpOffset::Transmit, fields.transmit);
    // A smaller size cuts the packet and a larger one pads it with zeros; for example, size 68
    // gives the 48 packet bytes plus 20 zeros.
    std::vector<std::uint8_t> bytes(fields.size, 0);
    std::copy_n(packet.begin(), std::min(fields.size, packet.size()), bytes.begin());
    return bytes;
}

std::vector<ExchangeCase> ExchangeCases()
{
    ReplyFields wrongOriginate = Stranger();
    wrongOriginate.originate = NtpTimestamp { 1, 2 };
    ReplyFields clientMode = Stranger();
    clientMode.mode = 3;
    ReplyFields broadcastMode = Stranger();
    broadcastMode.mode = 5;
    // At 20 bytes the datagram ends before the originate at byte 24, so it cannot match any
    // request.
    ReplyFields fragment = Stranger();
    fragment.size = 20;
    const ReplyFields good;

    // Rows that pair an impostor with a good reply expect the exchange to skip the impostor and
    // take the good reply that follows. Rows with only refused or foreign datagrams, or none at
    // all, expect no answer.
    return {
        { "Stratum1IsAccepted", Reply({ .stratum = 1 }), true },
        { "Stratum15IsAccepted", Reply({ .stratum = 15 }), true },
        { "Stratum0KissOfDeathIsRefused", Reply({ .stratum = 0 }), false },
        { "Stratum16IsRefused", Reply({ .stratum = 16 }), false },
        { "LeapAlarmIsRefused", Reply({ .leap = 3 }), false },
        { "LeapWarningIsAccepted", Reply({ .leap = 1 }), true },
        { "ZeroTransmitIsRefused", Reply({ .transmit = {} }), false },
        { "FortySevenByteReplyIsRefused", Reply({ .size = 47 }), false },
        { "LongerReplyIsReadUpToByte48", Reply({ .size = 68 }), true },
        { "VersionFourReplyIsAccepted", Reply({ .version = 4 }), true },
        { "ReplyFromAnotherPortIsIgnored", Answer({ { Sender::OtherPort, Stranger() }, { Sender::Server, good } }),
            true },
        { "ReplyFromAnotherAddressIsIgnored",
            Answer({ { Sender::OtherAddress, Stranger() }, { Sender::Server, good } }), true },
        { "WrongOriginateIsIgnored", Answer({ { Sender::Server, wrongOriginate }, { Sender::Server, good } }), true },
        { "ClientModeEchoIsIgnored", Answer({ { Sender::Server, clientMode }, { Sender::Server, good } }), true },
        { "BroadcastModeIsIgnored", Answer({ { Sender::Server, broadcastMode }, { Sender::Server, good } }), true },
        { "FragmentTooShortToMatchIsIgnored", Answer({ { Sender::Server, fragment }, { Sender::Server, good } }),
            true },
        { "OnlyImpostorsMeansNoAnswer", Answer({ { Sender::Server, wrongOriginate } }), false },
        { "SilenceMeansNoAnswer", Answer({}), false },
    };
}
