/*
 * Tests the SNTP request encoder, the packet decoder and the reply judge against replies that
 * BuildReply derives from one fixed request. Each judge row starts from BuildReply's good defaults
 * and changes one or two fields. The expected verdict shows which check fires, and so the order of
 * the checks, as in leap 3 with stratum 0 giving ClockNotSynchronized rather than UnusableStratum.
 * Size rows cut the reply short to show how truncated datagrams are classed.
 */
#include "sntp_reply_script.h"

#include "timesync/sntp_packet.h"
#include "timesync/sntp_reply_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The fraction's lowest bit is set, so an originate one unit lower differs from it only in that
// bit.
const NtpTimestamp Sent { 0xE9A1B2C3u, 0x80000001u };

TEST(SntpRequest, Is0x1BThenZerosThenTheTransmitTimestampBigEndian)
{
    const SntpPacket request = EncodeSntpRequest(Sent);
    SntpPacket expected {};
    expected[0] = 0x1B;
    const std::uint8_t transmit[] = { 0xE9, 0xA1, 0xB2, 0xC3, 0x80, 0x00, 0x00, 0x01 };
    // The transmit timestamp fills bytes 40 to 47, most significant byte first, after 39 zero
    // bytes.
    std::ranges::copy(transmit, expected.begin() + 40);
    EXPECT_EQ(request, expected);
}

TEST(SntpPacket, DecodesTheFieldsAClientReads)
{
    const auto request = EncodeSntpRequest(Sent);
    // Originate is left empty, so BuildReply copies the request's transmit timestamp and decoding
    // must give back Sent.
    const auto bytes = BuildReply(request, { .leap = 1, .version = 4, .mode = 4, .stratum = 7 });
    const auto reply = DecodeSntpPacket(bytes);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->leap, 1);
    EXPECT_EQ(reply->version, 4);
    EXPECT_EQ(reply->mode, 4);
    EXPECT_EQ(reply->stratum, 7);
    EXPECT_EQ(reply->originate, Sent);
    EXPECT_EQ(reply->transmit, ServerTransmit);
}

TEST(SntpPacket, DecodesNothingShorterThan48Bytes)
{
    const auto bytes = BuildReply(EncodeSntpRequest(Sent), {});
    // Every prefix from 0 to 47 bytes must fail to decode.
    for (std::size_t size = 0; size < SntpPacketSize; ++size) {
        EXPECT_FALSE(DecodeSntpPacket(std::span(bytes).first(size))) << size << " bytes";
    }
}

struct VerdictCase
{
    std::string name;
    ReplyFields fields;
    SntpVerdict verdict;
};

class SntpReplyChecks : public testing::TestWithParam<VerdictCase>
{ };

// The size rows show the order of checks. With 0 bytes the mode check fails first. With 31 bytes
// the originate at bytes 24 to 31 is incomplete and cannot match. With 32 and 47 bytes the
// originate matches, so only then does the reply fail as too short.
TEST_P(SntpReplyChecks, JudgeTheReply)
{
    const auto request = EncodeSntpRequest(Sent);
    EXPECT_EQ(JudgeSntpReply(BuildReply(request, GetParam().fields), request), GetParam().verdict);
}

// Byte 24 onwards holds the originate timestamp; each row changes one field of a good reply.
INSTANTIATE_TEST_SUITE_P(Rows, SntpReplyChecks,
    testing::Values(VerdictCase { "GoodReplyIsAccepted", {}, SntpVerdict::Accepted },
        VerdictCase { "ClientModeIsNotAnAnswer", { .mode = 3 }, SntpVerdict::NotServerMode },
        VerdictCase { "BroadcastModeIsNotAnAnswer", { .mode = 5 }, SntpVerdict::NotServerMode },
        VerdictCase { "OriginateOffByOneUnitIsNotAnAnswer", { .originate = NtpTimestamp { 0xE9A1B2C3u, 0x80000000u } },
            SntpVerdict::OriginateMismatch },
        VerdictCase { "ZeroOriginateIsNotAnAnswer", { .originate = NtpTimestamp {} }, SntpVerdict::OriginateMismatch },
        VerdictCase { "EmptyDatagramIsNotAnAnswer", { .size = 0 }, SntpVerdict::NotServerMode },
        VerdictCase { "ThirtyOneBytesCannotBeMatched", { .size = 31 }, SntpVerdict::OriginateMismatch },
        VerdictCase { "ThirtyTwoMatchingBytesAreTooShort", { .size = 32 }, SntpVerdict::TooShort },
        VerdictCase { "FortySevenMatchingBytesAreTooShort", { .size = 47 }, SntpVerdict::TooShort },
        VerdictCase { "LeapAlarmIsRefused", { .leap = 3 }, SntpVerdict::ClockNotSynchronized },
        VerdictCase { "LeapAlarmWithStratum0IsRefusedForTheLeap", { .leap = 3, .stratum = 0 },
            SntpVerdict::ClockNotSynchronized },
        VerdictCase { "ZeroTransmitIsRefused", { .transmit = {} }, SntpVerdict::ZeroTransmitTime },
        VerdictCase { "TransmitOfEra1StartWithFractionIsAccepted", { .transmit = { 0, 1 } }, SntpVerdict::Accepted },
        VerdictCase { "Stratum0KissOfDeathIsRefused", { .stratum = 0 }, SntpVerdict::UnusableStratum },
        VerdictCase { "Stratum16IsRefused", { .stratum = 16 }, SntpVerdict::UnusableStratum },
        VerdictCase { "Stratum255IsRefused", { .stratum = 255 }, SntpVerdict::UnusableStratum },
        VerdictCase { "Stratum1IsAccepted", { .stratum = 1 }, SntpVerdict::Accepted },
        VerdictCase { "Stratum15IsAccepted", { .stratum = 15 }, SntpVerdict::Accepted },
        VerdictCase { "VersionIsNotChecked", { .version = 1 }, SntpVerdict::Accepted }),
    [](const testing::TestParamInfo<VerdictCase>& row) { return row.param.name; });

// Only the two verdicts the rows call "not an answer" count as foreign; each of the other five is
// an answer that is accepted or refused.
TEST(SntpReplyChecks, OnlyModeAndOriginateFailuresAreForeign)
{
    EXPECT_TRUE(IsForeignDatagram(SntpVerdict::NotServerMode));
    EXPECT_TRUE(IsForeignDatagram(SntpVerdict::OriginateMismatch));
    for (const auto verdict : { SntpVerdict::Accepted, SntpVerdict::TooShort, SntpVerdict::ClockNotSynchronized,
             SntpVerdict::ZeroTransmitTime, SntpVerdict::UnusableStratum }) {
        EXPECT_FALSE(IsForeignDatagram(verdict)) << static_cast<int>(verdict);
    }
}

TEST(SntpReplyChecks, ReadOnlyTheBytesThatAreThere)
{
    const auto request = EncodeSntpRequest(Sent);
    const auto reply = BuildReply(request, {});
    for (std::size_t size = 0; size <= reply.size(); ++size) {
        // Copies into a vector of exactly size bytes, so the span the judge reads ends where the
        // data ends; only the full 48 bytes may give Accepted.
        const std::vector<std::uint8_t> exact(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(size));
        const SntpVerdict verdict = JudgeSntpReply(exact, request);
        EXPECT_EQ(verdict == SntpVerdict::Accepted, size == 48) << size << " bytes";
    }
}

} // namespace
