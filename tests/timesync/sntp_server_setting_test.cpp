/*
 * Table test of ParseSntpServer. An empty or blank setting gives pool.ntp.org on port 123, and a
 * host alone gets port 123. A single colon may add a port of 1 to 65535 written in ASCII digits,
 * with leading zeros allowed. Outer whitespace is trimmed, but a space inside the host or after
 * the colon, a missing host, a sign, a second colon or an IPv6 literal makes the setting
 * malformed, which gives nullopt.
 */
#include "timesync/sntp_server_setting.h"

#include <gtest/gtest.h>

namespace {

struct SettingCase
{
    std::string name;
    QString setting;
    std::optional<SntpServer> server;
};

class SntpServerSetting : public testing::TestWithParam<SettingCase>
{ };

TEST_P(SntpServerSetting, Parses)
{
    // Compares optionals, so a row fails both when presence differs and when the host or port
    // differs.
    EXPECT_EQ(ParseSntpServer(GetParam().setting), GetParam().server);
}

SettingCase Row(std::string name, const char* setting, const char* host, std::uint16_t port)
{
    return { std::move(name), QString::fromUtf8(setting), SntpServer { QString::fromUtf8(host), port } };
}

SettingCase Malformed(std::string name, const char* setting)
{
    return { std::move(name), QString::fromUtf8(setting), std::nullopt };
}

INSTANTIATE_TEST_SUITE_P(Rows, SntpServerSetting,
    testing::Values(Row("EmptyIsPoolNtpOrg", "", "pool.ntp.org", 123),
        Row("BlankIsPoolNtpOrg", "  \t", "pool.ntp.org", 123),
        Row("NameAloneIsPort123", "time.example", "time.example", 123),
        Row("AddressAloneIsPort123", "127.0.0.1", "127.0.0.1", 123),
        Row("NameWithPort", "time.example:11123", "time.example", 11123),
        Row("OuterSpacesAreIgnored", " 127.0.0.1:123 ", "127.0.0.1", 123),
        Row("LeadingZerosInThePort", "time.example:00123", "time.example", 123),
        Row("HighestPort", "time.example:65535", "time.example", 65535),
        Row("LowestPort", "time.example:1", "time.example", 1), Malformed("PortZero", "time.example:0"),
        Malformed("PortTooLarge", "time.example:65536"), Malformed("PortSixDigits", "time.example:100123"),
        Malformed("EmptyPort", "time.example:"), Malformed("SignedPort", "time.example:+123"),
        Malformed("NonDigitPort", "time.example:ntp"), Malformed("ArabicIndicDigits", "time.example:١٢٣"),
        Malformed("NoHost", ":123"), Malformed("SpaceInsideHost", "time example"),
        Malformed("SpaceBeforePort", "time.example: 123"), Malformed("Ipv6Address", "::1"),
        Malformed("TwoPorts", "time.example:123:124")),
    [](const testing::TestParamInfo<SettingCase>& row) { return row.param.name; });

} // namespace
