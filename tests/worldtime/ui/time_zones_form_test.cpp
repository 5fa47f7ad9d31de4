/*
 * Checks the shipped zone-colour picture and TTimeZonesForm, the world map that turns a click into
 * a UTC offset. The picture tests check that every pixel matches the region tables exactly and
 * that a bad file loads as no picture. The ZoneMap tests open the map through PickOffsetOnMap,
 * move and click with QTest, and read the offset passed to the callback. Pointer moves matter
 * because the map remembers the last region colour the pointer crossed.
 */
#include "worldtime/ui/time_zones_form.h"

#include "map_picture_search.h"
#include "support/test_application.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <set>

namespace {

// Colour 0 (black) is allowed besides the table colours. Masking with 0xFFFFFF drops the alpha
// byte, so only RGB is compared. A stray pixel counts as a stranger, and a listed colour with no
// pixel stays in missing.
TEST(ZoneColourPicture, HoldsExactlyTheRegionTablesColours)
{
    const QImage colours = MapPictures::ZoneColours();
    ASSERT_FALSE(colours.isNull());
    std::set<std::uint32_t> allowed { 0 };
    std::set<std::uint32_t> missing;
    for (const TMapRegion& region : MapRegions) {
        allowed.insert(region.colour);
        missing.insert(region.colour);
    }
    for (const std::uint32_t colour : UnlistedRegionColours) {
        allowed.insert(colour);
        missing.insert(colour);
    }
    int strangers = 0;
    for (int y = 0; y < colours.height(); ++y) {
        for (int x = 0; x < colours.width(); ++x) {
            const std::uint32_t colour = colours.pixel(x, y) & 0xFFFFFFu;
            strangers += allowed.count(colour) == 0;
            missing.erase(colour);
        }
    }
    EXPECT_EQ(strangers, 0);
    EXPECT_TRUE(missing.empty()) << missing.size() << " region colours are not in the picture";
}

// The colour lookups compare exact RGB values. A gamma or colour-profile chunk may lead a decoder
// to adjust the pixels, so none of these chunks may appear.
TEST(ZoneColourPicture, CarriesNoGammaOrColourProfile)
{
    QFile file(QStringLiteral(":/worldmap/zone-colours.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    QStringList chunks;
    // Skips the 8-byte PNG signature. Each chunk is a 4-byte big-endian length, a 4-byte type, the
    // data and a 4-byte CRC, so the next chunk starts 12 + length bytes on. The loop stops once
    // fewer than 8 bytes remain.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        chunks << QString::fromLatin1(png.mid(at + 4, 4));
        at += 12 + static_cast<qsizetype>(length);
    }
    ASSERT_FALSE(chunks.isEmpty());
    EXPECT_EQ(chunks.front(), QStringLiteral("IHDR"));
    for (const char* colourChunk : { "gAMA", "iCCP", "sRGB", "cHRM" }) {
        EXPECT_FALSE(chunks.contains(QString::fromLatin1(colourChunk))) << colourChunk;
    }
}

// A picture one pixel narrower than WorldMap::Width, a file that is not a picture and a missing
// file all load as a null image. ColourAt on a null image gives no colour.
TEST(ZoneColourPicture, MissingOrOfTheWrongSizeGivesNoPicture)
{
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(QImage(WorldMap::Width - 1, WorldMap::Height, QImage::Format_RGB32).save(small));
    const QString junk = dir.filePath(QStringLiteral("junk.png"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    for (const QString& path : { small, junk, dir.filePath(QStringLiteral("missing.png")) }) {
        SCOPED_TRACE(path.toStdString());
        const QImage colours = MapPictures::ZoneColoursFrom(path);
        EXPECT_TRUE(colours.isNull());
        EXPECT_EQ(MapPictures::ColourAt(colours, 10, 10), std::nullopt);
    }
}

class ZoneMap : public testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void SetUp() override { mainForm.resize(800, 500); }

    // Opens the map for a pick, moves over the given points, presses at the last one and returns the pick.
    std::optional<double> Pick(const std::vector<QPoint>& moves, QPoint press)
    {
        // The outer optional tells "callback never ran" apart from "ran with nothing picked".
        std::optional<std::optional<double>> picked;
        map.PickOffsetOnMap([&picked](std::optional<double> hours) { picked = hours; });
        EXPECT_TRUE(map.isModal());
        for (const QPoint& point : moves) {
            QTest::mouseMove(&map, point);
        }
        QTest::mouseClick(&map, Qt::LeftButton, {}, press);
        EXPECT_FALSE(map.isVisible());
        EXPECT_TRUE(picked.has_value());
        return picked.value_or(std::nullopt);
    }

    QWidget mainForm;
    TTimeZonesForm map { mainForm };
    QImage colours = MapPictures::ZoneColours();
};

// The pictures load lazily at the first ShowZoneMap, and the window takes the map's fixed size.
// Shown this way, one click anywhere closes it.
TEST_F(ZoneMap, LoadsItsPicturesAtTheFirstShowing)
{
    EXPECT_FALSE(map.PicturesLoaded());
    map.ShowZoneMap();
    EXPECT_TRUE(map.PicturesLoaded());
    EXPECT_EQ(map.size(), QSize(WorldMap::Width, WorldMap::Height));
    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(map.isVisible());
}

TEST_F(ZoneMap, EachBandPicksItsOffset)
{
    for (const TMapRegion& region : MapRegions) {
        // Bands without a letter are traced by their offset instead.
        SCOPED_TRACE(region.letter ? std::string(1, region.letter) : std::to_string(region.offset));
        const auto at = PixelOfColour(colours, region.colour);
        ASSERT_TRUE(at);
        EXPECT_EQ(Pick({}, *at), region.offset); // a press with no earlier move counts as one
    }
}

// A press on black uses the colour remembered from the last move. Here that is band A, whose
// offset the test expects to be -1.0.
TEST_F(ZoneMap, BlackKeepsTheRegionThePointerCameFrom)
{
    // A black pixel with band A's colour just left of it.
    std::optional<QPoint> black;
    for (int y = WorldMap::MapTop; y < WorldMap::MapTop + WorldMap::MapHeight && !black; ++y) {
        for (int x = 1; x < colours.width() && !black; ++x) {
            if ((colours.pixel(x, y) & 0xFFFFFFu) == 0 && (colours.pixel(x - 1, y) & 0xFFFFFFu) == BandColour('A')) {
                black = QPoint(x, y);
            }
        }
    }
    ASSERT_TRUE(black);
    EXPECT_EQ(Pick({ *black - QPoint(1, 0) }, *black), -1.0);
    // The same press with no earlier move picks nothing, because each showing starts with no
    // remembered colour.
    EXPECT_EQ(Pick({}, *black), std::nullopt); // a new showing remembers nothing
}

// Having crossed band Z first does not help: a press on an unlisted region picks nothing rather
// than falling back to the remembered band.
TEST_F(ZoneMap, RegionsWithoutAnEntryPickNothing)
{
    for (const std::uint32_t colour : UnlistedRegionColours) {
        const auto at = PixelOfColour(colours, colour);
        ASSERT_TRUE(at);
        EXPECT_EQ(Pick({ *PixelOfColour(colours, BandColour('Z')) }, *at), std::nullopt);
    }
}

// Escape closes the map and still runs the callback, with no offset.
TEST_F(ZoneMap, EscapeClosesWithNothingPicked)
{
    std::optional<std::optional<double>> picked;
    map.PickOffsetOnMap([&picked](std::optional<double> hours) { picked = hours; });
    QTest::mouseMove(&map, *PixelOfColour(colours, BandColour('B')));
    QTest::keyClick(&map, Qt::Key_Escape);
    EXPECT_FALSE(map.isVisible());
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, std::nullopt);
}

// If the map is already open on its own, the callback runs at once with no offset and the map
// stays shown, not modal. The map is hidden at the end.
TEST_F(ZoneMap, AlreadyOpenOnItsOwnPicksNothingAtOnce)
{
    map.ShowZoneMap();
    std::optional<std::optional<double>> picked;
    map.PickOffsetOnMap([&picked](std::optional<double> hours) { picked = hours; });
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, std::nullopt);
    EXPECT_TRUE(map.isVisible());
    EXPECT_FALSE(map.isModal());
    map.hide();
}

} // namespace
