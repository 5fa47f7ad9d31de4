#pragma once

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <optional>

// The world map's pictures, built into the program. A picture that is missing, unreadable or of the wrong size
// loads as null: the map and the thumbnails are then empty and nothing can be picked.
namespace MapPictures {

// The thumbnail for a device pixel ratio (the 2x copy above 1).
QPixmap Thumbnail(qreal devicePixelRatio);
// The visible map for a device pixel ratio, at the map's logical size.
QPixmap VisibleMap(qreal devicePixelRatio);
// The zone-colour picture, read at 1x; null unless it is exactly the map's size.
QImage ZoneColours();
// The same from another file.
QImage ZoneColoursFrom(const QString& path);

// The colour (0xRRGGBB) at a logical position of the zone-colour picture; none outside it or for a null picture.
std::optional<std::uint32_t> ColourAt(const QImage& colours, int x, int y);

} // namespace MapPictures
