/*
 * Tests TWorldClockList, a table model with a caption column and a time column for the clocks in
 * the configuration document's WorldTime element. Each test builds a list through List(), calls
 * Fill() to load the rows and Refresh(utc) to set the time texts, then reads cells through data()
 * or the detail texts through SelectedClock(). The list reads clocks through a lambda over the
 * fixture's document pointer, so a test that reassigns document before building the list works on
 * its own clocks. The fixture gives North Standard Time UTC+1 in winter and UTC+2 in daylight
 * time, and South Standard Time UTC+10 and UTC+11.
 */
#include "worldtime/world_clock_list.h"

#include "clock_fixture.h"
#include "test_time.h"

#include <gtest/gtest.h>

namespace {

QString TimeCell(const TWorldClockList& list, int row)
{
    return list.data(list.index(row, TWorldClockList::TimeColumn), Qt::DisplayRole).toString();
}

QString CaptionCell(const TWorldClockList& list, int row)
{
    return list.data(list.index(row, TWorldClockList::CaptionColumn), Qt::DisplayRole).toString();
}

class WorldClockList : public testing::Test
{
protected:
    // The C locale gives the 24-hour texts such as 13:00:00 that most tests compare against.
    TWorldClockList List(const QLocale& locale = QLocale::c())
    {
        return TWorldClockList(
            zones, [this] { return document->Root().WorldTime(); }, locale);
    }

    TRegistryTimeZones zones = ClockFixtureZones();
    std::unique_ptr<TConfigDocument> document = ClockDocument({ { "Here", "North Standard Time" } });
};

TEST_F(WorldClockList, ShowsEachZonesLocalTime)
{
    struct Case
    {
        const char* name;
        const char* key;
        double utc;
        const char* time;
    };
    // Worked from the cases: 00:59:59 UTC on 29 March shows 01:59:59 and one second later
    // 03:00:00, so no 02:xx time is ever shown; on 25 October both 00:30 and 01:30 UTC show
    // 02:30:00. The Moved zone's rule for 2026 alone gives 15:00 at noon UTC, while 2027 falls
    // back to the fixed rule and 14:00. Unknown and empty keys leave the cell empty.
    const Case cases[] = {
        { "north winter", "North Standard Time", DateTime(2026, 1, 15, 12), "13:00:00" },
        { "north just before daylight time", "North Standard Time", DateTime(2026, 3, 29, 0, 59, 59), "01:59:59" },
        { "north daylight time begins", "North Standard Time", DateTime(2026, 3, 29, 1), "03:00:00" },
        { "north repeated hour, first time", "North Standard Time", DateTime(2026, 10, 25, 0, 30), "02:30:00" },
        { "north repeated hour, second time", "North Standard Time", DateTime(2026, 10, 25, 1, 30), "02:30:00" },
        { "north after the repeated hour", "North Standard Time", DateTime(2026, 10, 25, 2), "03:00:00" },
        { "south summer", "South Standard Time", DateTime(2026, 1, 15, 12), "23:00:00" },
        { "south winter", "South Standard Time", DateTime(2026, 7, 15, 12), "22:00:00" },
        { "south repeated hour, first time", "South Standard Time", DateTime(2026, 4, 4, 15, 30), "02:30:00" },
        { "south repeated hour, second time", "South Standard Time", DateTime(2026, 4, 4, 16, 30), "02:30:00" },
        { "one-year rule in its year", "Moved Standard Time", DateTime(2026, 6, 1, 12), "15:00:00" },
        { "fixed rule in the next year", "Moved Standard Time", DateTime(2027, 6, 1, 12), "14:00:00" },
        { "unknown key", "Nowhere Standard Time", DateTime(2026, 6, 1, 12), "" },
        { "empty key", "", DateTime(2026, 6, 1, 12), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list per case, so the zone set on row 0 does not carry into the next case; the key
        // is set after Fill() and before Refresh().
        TWorldClockList list = List();
        list.Fill();
        list.ClockOf(0).SetTimeZone(QString::fromLatin1(c.key));
        list.Refresh(c.utc);
        EXPECT_EQ(TimeCell(list, 0), QString::fromLatin1(c.time));
    }
}

TEST_F(WorldClockList, TwelveHourListAndTwentyFourHourDetail)
{
    TWorldClockList list = List(QLocale(QLocale::English, QLocale::UnitedStates));
    list.Fill();
    // 13:05:09 UTC is 14:05:09 in North Standard Time; the list cell follows the US locale's
    // twelve-hour form while the detail text stays 24-hour.
    list.Refresh(DateTime(2026, 1, 15, 13, 5, 9));
    EXPECT_EQ(TimeCell(list, 0), QStringLiteral("2:05:09 PM"));
    const TSelectedClockTexts detail = list.SelectedClock(0, DateTime(2026, 1, 15, 13, 5, 9));
    EXPECT_EQ(detail.time, QStringLiteral("14:05:09"));
    EXPECT_EQ(detail.caption, QStringLiteral("Here"));
}

TEST_F(WorldClockList, DetailNamesStandardTimeDuringDaylightTime)
{
    TWorldClockList list = List();
    list.Fill();
    // In July the zone is in daylight time (noon UTC gives 14:00), yet the third detail text is
    // still the standard-time name.
    const TSelectedClockTexts summer = list.SelectedClock(0, DateTime(2026, 7, 1, 12));
    EXPECT_EQ(summer,
        (TSelectedClockTexts {
            QStringLiteral("14:00:00"), QStringLiteral("Here"), QStringLiteral("North Standard Time") }));
    list.ClockOf(0).SetTimeZone(QStringLiteral("Nowhere"));
    // An unknown key and a row past the end, the list having only one row, both give all-empty
    // detail texts.
    EXPECT_EQ(list.SelectedClock(0, DateTime(2026, 7, 1, 12)), TSelectedClockTexts {});
    EXPECT_EQ(list.SelectedClock(1, DateTime(2026, 7, 1, 12)), TSelectedClockTexts {});
}

TEST_F(WorldClockList, RowsWithTheSameCaptionKeepTheirOwnClocks)
{
    // Equal captions, so the two clocks can be told apart only by the object ClockOf() returns.
    document = ClockDocument({ { "Anna", "North Standard Time" }, { "Anna", "South Standard Time" } });
    TWorldClockList list = List();
    list.Fill();
    list.Refresh(DateTime(2026, 1, 15, 12));
    EXPECT_EQ(TimeCell(list, 0), QStringLiteral("13:00:00"));
    EXPECT_EQ(TimeCell(list, 1), QStringLiteral("23:00:00"));
    EXPECT_EQ(list.ClockZone(1)->KeyName(), QStringLiteral("South Standard Time"));

    // Deleting removes both the row and the matching element in the document, leaving the North
    // clock at row 0.
    list.DeleteClockOf(list.ClockOf(1));
    ASSERT_EQ(list.rowCount(), 1);
    ASSERT_EQ(document->Root().WorldTime().Count(), 1);
    EXPECT_EQ(document->Root().WorldTime().Items(0).TimeZone(), QStringLiteral("North Standard Time"));
    EXPECT_EQ(TimeCell(list, 0), QStringLiteral("13:00:00"));
}

TEST_F(WorldClockList, OneTimeColumnChangePerRefresh)
{
    document = ClockDocument(
        { { "A", "North Standard Time" }, { "B", "Nowhere" }, { "C", "North Standard Time" }, { "D", "UTC" } });
    TWorldClockList list = List();
    list.Fill();
    std::vector<std::pair<QModelIndex, QModelIndex>> changes;
    QObject::connect(&list, &QAbstractItemModel::dataChanged,
        [&changes](const QModelIndex& from, const QModelIndex& to) { changes.emplace_back(from, to); });
    list.Refresh(DateTime(2026, 1, 15, 12));
    // All changed time cells arrive in one dataChanged spanning rows 0 to 3 of the time column,
    // the unknown row 1 included.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, list.index(0, TWorldClockList::TimeColumn));
    EXPECT_EQ(changes[0].second, list.index(3, TWorldClockList::TimeColumn));
    list.Refresh(DateTime(2026, 1, 15, 12)); // nothing new to show
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(TimeCell(list, 1), QString());
}

TEST_F(WorldClockList, ClocksWithoutCaptionOrZoneAndAnEmptyTable)
{
    // A Clock element with neither TimeZone nor Caption still becomes a row, with both cells
    // empty.
    document = TConfigDocument::FromBytes("<Config><WorldTime><Clock/></WorldTime></Config>");
    TWorldClockList list = List();
    list.Fill();
    list.Refresh(DateTime(2026, 1, 15, 12));
    EXPECT_EQ(CaptionCell(list, 0), QString());
    EXPECT_EQ(TimeCell(list, 0), QString());

    // A zone table with no zones: even a key the fixture zones know gives an empty time.
    const TRegistryTimeZones empty { TFakeZoneSource() };
    document = ClockDocument({ { "Here", "North Standard Time" } });
    TWorldClockList emptyList(
        empty, [this] { return document->Root().WorldTime(); }, QLocale::c());
    emptyList.Fill();
    emptyList.Refresh(DateTime(2026, 1, 15, 12));
    EXPECT_EQ(TimeCell(emptyList, 0), QString());
}

TEST_F(WorldClockList, DamagedClocksStayByteIdenticalWhileTheOthersTick)
{
    const struct
    {
        const char* proves;
        QByteArray timeZone;
    } damaged[] = {
        { "a key that names no zone", "<TimeZone>Nowhere Standard Time</TimeZone>" },
        { "an empty key", "<TimeZone/>" },
        { "a key with blanks around it", "<TimeZone> North Standard Time </TimeZone>" },
        { "a key split by an element", "<TimeZone>North<b/> Standard Time</TimeZone>" },
        { "a key with characters no zone has", "<TimeZone>North&#x9;Standard\xC3\xA9 Time&amp;</TimeZone>" },
    };
    QByteArray clocks = "<Clock><TimeZone>North Standard Time</TimeZone><Caption>Here</Caption></Clock>";
    for (const auto& row : damaged) {
        clocks += "<Clock>" + row.timeZone + "<Caption>" + row.proves + "</Caption></Clock>";
    }
    document = TConfigDocument::FromBytes("<Config><WorldTime>" + clocks + "</WorldTime></Config>");
    // The markup is taken before any list exists, so the final comparison covers everything
    // Fill(), Refresh() and SelectedClock() do to the document.
    const QByteArray loaded = document->Markup();
    TWorldClockList list = List();
    list.Fill();
    for (int second = 0; second < 5; ++second) {
        const double utc = DateTime(2026, 1, 15, 12, 0, second);
        list.Refresh(utc);
        for (int row = 0; row < list.rowCount(); ++row) {
            list.SelectedClock(row, utc);
        }
    }
    EXPECT_EQ(TimeCell(list, 0), QStringLiteral("13:00:04"));
    // The document must come out byte for byte as it was loaded.
    EXPECT_EQ(document->Markup(), loaded);
}

} // namespace
