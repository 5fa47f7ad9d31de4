/*
 * Checks TMapPick, which turns a press on the zone map into an hours value from the colour under
 * the pointer. A press on black or outside the picture falls back to the band colour the pointer
 * last moved over. A move over black keeps that band, and Reset forgets it. Another test checks
 * that every region and unlisted colour is distinct and none is black.
 */
#include "worldtime/map_pick.h"

#include "worldtime/map_regions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr std::uint32_t Black = 0;

std::uint32_t Band(char letter)
{
    for (const TMapRegion& region : MapRegions) {
        if (region.letter == letter) {
            return region.colour;
        }
    }
    return Black;
}

TEST(MapRegions, EveryColourIsItsOwnAndNoneIsBlack)
{
    // Black is inserted first, so a region coloured black fails to insert.
    std::set<std::uint32_t> colours { Black };
    for (const TMapRegion& region : MapRegions) {
        EXPECT_TRUE(colours.insert(region.colour).second) << region.letter;
    }
    for (const std::uint32_t colour : UnlistedRegionColours) {
        EXPECT_TRUE(colours.insert(colour).second) << colour;
    }
}

TEST(MapPick, PicksTheRegionThePointerWasLastOver)
{
    struct Case
    {
        const char* name;
        std::vector<std::optional<std::uint32_t>> moves;
        std::optional<std::uint32_t> press;
        std::optional<double> picked;
    };
    const Case cases[] = {
        { "band A is -1, not nothing", {}, Band('A'), -1.0 },
        { "Greenwich", { Band('A') }, Band('Z'), 0.0 },
        { "left edge", {}, Band('Y'), 12.0 },
        { "right edge", {}, Band('M'), -12.0 },
        { "Iran", {}, MapRegions[25].colour, -3.5 },
        { "India", {}, MapRegions[26].colour, -5.5 },
        { "black right after A", { Band('A') }, Black, -1.0 },
        { "black after A and a black move", { Band('A'), Black }, Black, -1.0 },
        { "unlisted region picks nothing", { Band('A') }, UnlistedRegionColours[0], std::nullopt },
        { "press with no earlier move on black", {}, Black, std::nullopt },
        { "outside the picture", {}, std::nullopt, std::nullopt },
        { "outside after a band", { Band('C') }, std::nullopt, -3.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMapPick pick;
        for (const auto& move : c.moves) {
            pick.Move(move);
        }
        EXPECT_EQ(pick.Press(c.press), c.picked);
    }
}

TEST(MapPick, ANewShowingForgetsTheRegion)
{
    TMapPick pick;
    pick.Move(Band('B'));
    pick.Reset();
    EXPECT_EQ(pick.Press(Black), std::nullopt);
}

} // namespace
