#pragma once

#include "worldtime/map_regions.h"
#include "worldtime/ui/map_pictures.h"

#include <QImage>
#include <QPoint>

#include <optional>

// A point of the shipped zone-colour picture that shows a colour, searched from the middle row outwards so that
// it lies on the map rather than in a strip.
inline std::optional<QPoint> PixelOfColour(const QImage& colours, std::uint32_t colour)
{
    const int middle = WorldMap::MapTop + WorldMap::MapHeight / 2;
    for (int distance = 0; distance < WorldMap::Height; ++distance) {
        for (const int y : { middle - distance, middle + distance }) {
            for (int x = 0; x < colours.width() && y >= 0 && y < colours.height(); ++x) {
                if ((colours.pixel(x, y) & 0xFFFFFFu) == colour) {
                    return QPoint(x, y);
                }
            }
        }
    }
    return std::nullopt;
}

inline std::uint32_t BandColour(char letter)
{
    for (const TMapRegion& region : MapRegions) {
        if (region.letter == letter) {
            return region.colour;
        }
    }
    return 0;
}
