/*
 * Loads the world map pictures from resources, choosing the @2x file on screens whose pixel ratio
 * is above 1, and reads zone colours at map coordinates from an image of the map's exact size.
 */
#include "worldtime/ui/map_pictures.h"

#include "worldtime/map_regions.h"

#include <QImageReader>

namespace {

// Read as PNG only: left to find the format, the reader would load every image format plugin to ask it first.
QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap Load(const QString& name, qreal devicePixelRatio, QSize logicalSize)
{
    const bool doubled = devicePixelRatio > 1;
    QPixmap pixmap = QPixmap::fromImage(
        ReadPng(QStringLiteral(":/worldmap/%1%2.png").arg(name, doubled ? QStringLiteral("@2x") : QString())));
    // A missing file or one of the wrong size gives a null pixmap; the thumbnail passes an invalid
    // size and so skips the check.
    if (pixmap.isNull() || (logicalSize.isValid() && pixmap.size() != logicalSize * (doubled ? 2 : 1))) {
        return {};
    }
    // Drawn at its logical size whatever the file's pixel count.
    pixmap.setDevicePixelRatio(doubled ? 2 : 1);
    return pixmap;
}

} // namespace

namespace MapPictures {

QPixmap Thumbnail(qreal devicePixelRatio)
{
    return Load(QStringLiteral("thumbnail"), devicePixelRatio, {});
}

QPixmap VisibleMap(qreal devicePixelRatio)
{
    return Load(QStringLiteral("world-map"), devicePixelRatio, QSize(WorldMap::Width, WorldMap::Height));
}

QImage ZoneColours()
{
    return ZoneColoursFrom(QStringLiteral(":/worldmap/zone-colours.png"));
}

QImage ZoneColoursFrom(const QString& path)
{
    QImage image = ReadPng(path);
    if (image.size() != QSize(WorldMap::Width, WorldMap::Height)) {
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

std::optional<std::uint32_t> ColourAt(const QImage& colours, int x, int y)
{
    if (colours.isNull() || !colours.valid(x, y)) {
        return std::nullopt;
    }
    // The image is RGB32, so masking drops the alpha byte: 0xFF12AB34 gives 0x12AB34.
    return colours.pixel(x, y) & 0xFFFFFFu;
}

} // namespace MapPictures
