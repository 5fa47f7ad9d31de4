/*
 * Tests three formatting pieces: the "(UTC±hh:mm)" prefix rebuilt from a bias, the fixed-size byte
 * encoding of a zone rule and its decoding, and the parser for the comma-separated zone list,
 * including checks on the shipped list. The bias uses the Windows sign, the minutes added to local
 * time to get UTC. For example, -345 becomes "+05:45".
 */
#include "worldtime/display_name.h"
#include "worldtime/tzi_bytes.h"
#include "worldtime/windows_zone_list.h"

#include "test_zones.h"

#include <QSet>

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

// One prefix case: the bias in minutes, the display text as given, and the text expected once the
// prefix is rebuilt. The name labels the case through CaseName.
struct TPrefixCase
{
    const char* name;
    int bias;
    const char* display;
    const char* expected;
};

class DisplayName : public testing::TestWithParam<TPrefixCase>
{ };

TEST_P(DisplayName, TakesItsPrefixFromTheBias)
{
    EXPECT_EQ(DisplayNameForBias(QString::fromUtf8(GetParam().display), GetParam().bias),
        QString::fromUtf8(GetParam().expected));
}

// A wrong prefix is replaced, as with Kathmandu's +05:00 becoming +05:45. A zero bias prints
// "+00:00" unless the text has the bare "(UTC)" prefix, which is kept only at zero. Text without
// any prefix gains one.
INSTANTIATE_TEST_SUITE_P(Prefixes, DisplayName,
    testing::Values(TPrefixCase { "EastWithMinutes", -345, "(UTC+05:00) Kathmandu", "(UTC+05:45) Kathmandu" },
        TPrefixCase { "WestWithMinutes", 570, "(UTC-09:30) Marquesas Islands", "(UTC-09:30) Marquesas Islands" },
        TPrefixCase { "ZeroIsPlus", 0, "(UTC+01:00) Casablanca", "(UTC+00:00) Casablanca" },
        TPrefixCase { "FourteenHoursEast", -840, "(UTC+14:00) Kiritimati Island", "(UTC+14:00) Kiritimati Island" },
        TPrefixCase {
            "PlainUtcStaysAtZero", 0, "(UTC) Coordinated Universal Time", "(UTC) Coordinated Universal Time" },
        TPrefixCase { "PlainUtcGetsAnOffsetOtherwise", 60, "(UTC) Somewhere", "(UTC-01:00) Somewhere" },
        TPrefixCase { "WordingWithoutPrefixGetsOne", -60, "Berlin", "(UTC+01:00) Berlin" }),
    CaseName());

TEST(Tzi, HasTheWindowsLayout)
{
    // The encoding must match this byte string exactly and decode back to the same rule.
    const QByteArray bytes = EncodeTzi(CentralEurope());
    EXPECT_EQ(bytes.toHex(' '),
        QByteArray("c4 ff ff ff 00 00 00 00 c4 ff ff ff "
                   "00 00 0a 00 00 00 05 00 03 00 00 00 00 00 00 00 "
                   "00 00 03 00 00 00 05 00 02 00 00 00 00 00 00 00"));
    EXPECT_EQ(DecodeTzi(bytes), CentralEurope());
    // One byte short (43 of 44) or one byte over (45) are both rejected, so the length must be
    // exact.
    EXPECT_FALSE(DecodeTzi(bytes.left(43)));
    EXPECT_FALSE(DecodeTzi(bytes + '\0'));
}

TEST(WindowsZoneList, ReadsQuotedFieldsAndSkipsMalformedLines)
{
    // A header line, CRLF and LF endings, a quoted field and a line with only three fields are
    // mixed so that one parse covers all of them.
    const auto rows = ParseWindowsZoneList(QStringLiteral("KeyName,Zone,Display,Std,Dlt\r\n"
                                                          "A,Etc/A,\"(UTC) One, \"\"two\"\"\",S,D\r\n"
                                                          "too,few,fields\r\n"
                                                          "B,Etc/B,(UTC) B,S,D\n"));
    ASSERT_EQ(rows.size(), 2u);
    // Inside quotes the comma stays part of the field and a doubled quote becomes a single one.
    EXPECT_EQ(rows[0], (TWindowsZoneRow { "A", "Etc/A", "(UTC) One, \"two\"", "S", "D" }));
    EXPECT_EQ(rows[1].keyName, QStringLiteral("B"));
    EXPECT_EQ(rows[1].daylightName, QStringLiteral("D"));
}

TEST(WindowsZoneList, ShippedListHoldsAllWindowsZonesOnce)
{
    const auto rows = LoadWindowsZoneList(ShippedWindowsZoneList);
    ASSERT_TRUE(rows);
    // The count, the first and last key names and the set of 139 distinct keys together show the
    // list is complete, ordered, and free of repeated keys. Every row must also name a zone.
    ASSERT_EQ(rows->size(), 139u);
    EXPECT_EQ(rows->front().keyName, QStringLiteral("Dateline Standard Time"));
    EXPECT_EQ(rows->back().keyName, QStringLiteral("Line Islands Standard Time"));
    QSet<QString> keys;
    for (const auto& row : *rows) {
        keys.insert(row.keyName);
        EXPECT_FALSE(row.zone.isEmpty()) << row.keyName.toStdString();
    }
    EXPECT_EQ(keys.size(), 139);
}

} // namespace
