// worldmap: draws the world map's pictures from the countries of a TopoJSON file (world-atlas's
// countries-50m.json) into a folder: the visible map (1x and 2x), the zone-colour picture and the thumbnail
// (1x and 2x).
#include "map_painter.h"
#include "topojson.h"
#include "worldtime/map_regions.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

// Writes PNG whatever the path's suffix, printing Qt's reason on failure.
bool Write(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        std::fprintf(stderr, "worldmap: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

QImage Thumbnail(const QImage& map, int width)
{
    return map.scaledToWidth(width, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv)
{
    // The GUI application must exist before anything is painted, fonts included.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: worldmap countries-50m.json output-folder\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "worldmap: cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const auto countries = DecodeCountries(input.readAll(), error);
    // BuildShapes runs only on decoded countries; either step's failure leaves its reason in
    // error, printed once below.
    const auto shapes = countries ? BuildShapes(*countries, error) : std::nullopt;
    if (!shapes) {
        std::fprintf(stderr, "worldmap: %s\n", qPrintable(error));
        return 1;
    }
    // The folder argument gets a trailing slash so file names can be appended.
    const QString folder = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    const QImage map = PaintVisibleMap(*shapes, 1);
    const QImage map2x = PaintVisibleMap(*shapes, 2);
    // The chain stops at the first failed write, leaving the later files unwritten. The
    // zone-colour picture is reduced to 8-bit indexed colour with threshold dithering, and both
    // thumbnails are scaled down from the 2x map.
    const bool written = Write(map, folder + QStringLiteral("world-map.png"))
        && Write(map2x, folder + QStringLiteral("world-map@2x.png"))
        && Write(PaintZoneColours(*shapes).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither),
            folder + QStringLiteral("zone-colours.png"))
        && Write(Thumbnail(map2x, WorldMap::ThumbnailWidth), folder + QStringLiteral("thumbnail.png"))
        && Write(Thumbnail(map2x, 2 * WorldMap::ThumbnailWidth), folder + QStringLiteral("thumbnail@2x.png"));
    return written ? 0 : 1;
}
