/*
 * Tests the reading of work sessions from the configuration in Berlin time. The first group checks
 * the conversion of a local day count to UTC milliseconds across both daylight-saving switches,
 * rounding to the second, and inputs that give no instant. The second group checks that every
 * project is read, that sessions which fail to parse or end before they start are dropped, and
 * that a running project yields an open session up to now.
 */
#include "report_test_data.h"
#include "support/fake_clock.h"

#include "config/config_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TInstantCase
{
    const char* name;
    double days;
    // std::nullopt is the result expected when the day count has no instant.
    std::optional<std::int64_t> utcMs;
};

class LocalDaysToUtc : public testing::TestWithParam<TInstantCase>
{ };

TEST_P(LocalDaysToUtc, ReadsTheWallClockInTheZone)
{
    TZoneOffsets offsets(Berlin());
    EXPECT_EQ(UtcMsOfLocalDays(GetParam().days, offsets), GetParam().utcMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalDaysToUtc,
    testing::Values(
        TInstantCase { "WinterIsOneHourAhead", LocalDays("2026-01-15T10:00:00"),
            QDateTime::fromString(QStringLiteral("2026-01-15T09:00:00Z"), Qt::ISODate).toMSecsSinceEpoch() },
        TInstantCase { "SummerIsTwoHoursAhead", LocalDays("2026-07-15T10:00:00"),
            QDateTime::fromString(QStringLiteral("2026-07-15T08:00:00Z"), Qt::ISODate).toMSecsSinceEpoch() },
        TInstantCase { "RoundedToTheSecondAsTheListShowsIt", LocalDays("2026-01-15T10:00:00") + 0.6 / 86400,
            QDateTime::fromString(QStringLiteral("2026-01-15T09:00:01Z"), Qt::ISODate).toMSecsSinceEpoch() },
        TInstantCase { "SkippedHourMovesForwardByTheGap", LocalDays("2026-03-29T02:30:00"),
            QDateTime::fromString(QStringLiteral("2026-03-29T01:30:00Z"), Qt::ISODate).toMSecsSinceEpoch() },
        TInstantCase { "RepeatedHourIsItsFirstOccurrence", LocalDays("2026-10-25T02:30:00"),
            QDateTime::fromString(QStringLiteral("2026-10-25T00:30:00Z"), Qt::ISODate).toMSecsSinceEpoch() },
        TInstantCase { "HourAfterTheRepeatedOne", LocalDays("2026-10-25T03:00:00"),
            QDateTime::fromString(QStringLiteral("2026-10-25T02:00:00Z"), Qt::ISODate).toMSecsSinceEpoch() },
        TInstantCase { "NotANumber", std::numeric_limits<double>::quiet_NaN(), std::nullopt },
        TInstantCase { "AfterYear9999", 3e6, std::nullopt }),
    [](const testing::TestParamInfo<TInstantCase>& row) { return std::string(row.param.name); });

QByteArray Project(const QByteArray& title, const QByteArray& sessions, const QByteArray& running = "0",
    const QByteArray& worked = "0")
{
    // running goes into Status, where "1" marks a running project, and worked into TimeWorked.
    return "<Project><Title>" + title + "</Title><Kind>0</Kind><Status>" + running + "</Status><TimeWorked>" + worked
        + "</TimeWorked><TimeNow>0</TimeNow><WorkSessions>" + sessions + "</WorkSessions></Project>";
}

QByteArray ASession(double started, double finished)
{
    return "<ASession><Started>" + QByteArray::number(started, 'f', 10) + "</Started><Finished>"
        + QByteArray::number(finished, 'f', 10) + "</Finished></ASession>";
}

TEST(ReadWorkSessions, ReadsEveryProjectAndLosesOnlyDamagedSessions)
{
    const double a = LocalDays("2026-01-15T10:00:00");
    const double b = LocalDays("2026-01-15T12:30:00");
    const QByteArray xml = "<Config><WorkTime>"
        + Project("Caf\xc3\xa9 &amp; co",
            ASession(a, b) + "<ASession><Started>x</Started><Finished>46000</Finished></ASession>" + ASession(b, a)
                + ASession(b, b + 0.25))
        + Project("Running", "", "1", "90") + Project("Stopped", "", "0", "90") + "</WorkTime></Config>";
    const std::unique_ptr<TConfigDocument> document = TConfigDocument::FromBytes(xml);
    FakeClock clock;
    // The UTC reading is written with LocalDays too, so its digits are read as 14:00 UTC, the now
    // below.
    clock.utc = LocalDays("2026-01-15T14:00:00"); // the UTC reading, written the same way
    const std::int64_t now
        = QDateTime::fromString(QStringLiteral("2026-01-15T14:00:00Z"), Qt::ISODate).toMSecsSinceEpoch();

    const std::vector<TWorkSessionRecord> sessions = ReadWorkSessions(document->Root(), clock, Berlin());

    const std::vector<TWorkSessionRecord> expected {
        Session("Caf\xc3\xa9 & co", "2026-01-15T10:00:00", "2026-01-15T12:30:00"),
        Session("Caf\xc3\xa9 & co", "2026-01-15T12:30:00", "2026-01-15T18:30:00"),
        TWorkSessionRecord { QStringLiteral("Running"), now - 90000, now, true },
    };
    EXPECT_EQ(sessions, expected);
}

} // namespace
