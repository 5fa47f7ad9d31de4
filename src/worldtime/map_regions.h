#pragma once

// The world map's regions, shared by the map tool that paints the pictures and by the program that reads them, so
// the zone-colour picture and this table cannot drift apart. No Qt: the tool compiles it as it is.

#include <array>
#include <cstdint>
#include <optional>

// The pictures: 720 px for 360 degrees of longitude (2 px a degree) inside a 1-px frame, a strip for the band
// letters above the map and one for the degrees below it.
namespace WorldMap {

constexpr int Width = 722;
constexpr int Height = 403;
constexpr int PixelsPerDegree = 2;
constexpr int LetterStripHeight = 20;
constexpr int DegreeStripHeight = 20;
constexpr int MapLeft = 1; // x of 180 degrees west
constexpr int MapTop = 1 + LetterStripHeight; // y of 90 degrees north; the strip's last row is its line
constexpr int MapWidth = 360 * PixelsPerDegree;
constexpr int MapHeight = 180 * PixelsPerDegree;
static_assert(MapTop + MapHeight + 1 + DegreeStripHeight + 1 == Height); // a line above the degrees
static_assert(MapLeft + MapWidth + 1 == Width);

// The thumbnail's width; its height keeps the map's proportions.
constexpr int ThumbnailWidth = 150;

} // namespace WorldMap

// One coloured region of the zone-colour picture: its colour (0xRRGGBB) and its offset in hours with the sign of
// the Windows Bias (east of Greenwich negative). letter names the band; the two half-hour regions have none.
struct TMapRegion
{
    std::uint32_t colour;
    double offset;
    char letter;
};

// In the order a pick searches it: A to M, Z, N to Y, then Iran and India.
inline constexpr std::array<TMapRegion, 27> MapRegions = { {
    { 0xB13333, -1, 'A' }, // UTC+1
    { 0x2461F3, -2, 'B' }, // UTC+2
    { 0xADD674, -3, 'C' }, // UTC+3
    { 0xDA0BC0, -4, 'D' }, // UTC+4
    { 0x4DCBB6, -5, 'E' }, // UTC+5
    { 0xF6AC55, -6, 'F' }, // UTC+6
    { 0x5333B1, -7, 'G' }, // UTC+7
    { 0x2DF324, -8, 'H' }, // UTC+8
    { 0xD67495, -9, 'I' }, // UTC+9
    { 0x0B8CDA, -10, 'K' }, // UTC+10
    { 0xC1CB4D, -11, 'L' }, // UTC+11
    { 0xD455F6, -12, 'M' }, // UTC+12
    { 0x33B172, 0, 'Z' }, // Greenwich
    { 0xF34F24, 1, 'N' }, // UTC-1
    { 0x747DD6, 2, 'O' }, // UTC-2
    { 0x59DA0B, 3, 'P' }, // UTC-3
    { 0xCB4DA1, 4, 'Q' }, // UTC-4
    { 0x55EFF6, 5, 'R' }, // UTC-5
    { 0xB19233, 6, 'S' }, // UTC-6
    { 0x8324F3, 7, 'T' }, // UTC-7
    { 0x74D684, 8, 'U' }, // UTC-8
    { 0xDA0B25, 9, 'V' }, // UTC-9
    { 0x4D82CB, 10, 'W' }, // UTC-10
    { 0xC7F655, 11, 'X' }, // UTC-11
    { 0xB133B1, 12, 'Y' }, // UTC-12
    { 0x24F3B6, -3.5, '\0' }, // UTC+3:30, Iran
    { 0xD69D74, -5.5, '\0' }, // UTC+5:30, India and Sri Lanka
} };

// Colours of regions without an entry, where a click picks nothing: Afghanistan, Nepal, Myanmar, Newfoundland and
// central Australia.
inline constexpr std::array<std::uint32_t, 5> UnlistedRegionColours
    = { 0x240BDA, 0x62CB4D, 0xF6559F, 0x3392B1, 0xF3EA24 };

// The offset of a region colour, or none for black, an unlisted region or any other colour.
inline std::optional<double> OffsetOfRegionColour(std::uint32_t colour)
{
    for (const TMapRegion& region : MapRegions) {
        if (region.colour == colour) {
            return region.offset;
        }
    }
    return std::nullopt;
}
