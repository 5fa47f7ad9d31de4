/*
 * Draws the world map pictures from country outlines. BuildShapes() turns each country's rings
 * into pixel paths, each drawn three times 360 degrees apart so shapes crossing the 180th meridian
 * show at both edges, and adds the separately coloured regions and the date line.
 * PaintZoneColours() and PaintVisibleMap() then paint the same layout: 25 vertical zone bands, a
 * letter strip above the map and a degree strip below it, with all positions taken from the
 * WorldMap constants.
 */
#include "map_painter.h"

#include "worldtime/map_regions.h"

#include <QPainter>

#include <cmath>

namespace {

using namespace WorldMap;

// Band letters from the left (180 degrees west) to the right.
constexpr char BandLetters[] = "YXWVUTSRQPONZABCDEFGHIKLM";
// Must match the letter count of BandLetters; the first and last bands are half as wide as the
// others.
constexpr int BandCount = 25;

// Where the date line turns, west to east longitudes as degrees east of Greenwich (beyond 180 continues east).
const QPointF DateLineTurns[] = {
    { 180, 90 },
    { 180, 75 },
    { 191, 68 },
    { 191, 65.5 }, // through the Bering Strait
    { 172.5, 53 },
    { 180, 48 }, // west of the Aleutians
    { 180, 8 },
    { 210, 8 },
    { 210, -12 }, // east around Kiribati
    { 188.7, -12 },
    { 188.7, -15 },
    { 187.5, -15 },
    { 187.5, -45 }, // between the Samoas, east of Tonga
    { 180, -51.2 },
    { 180, -90 },
};

// Plain longitude-latitude grid: 180 degrees west sits at MapLeft and 90 degrees north at MapTop,
// growing right and down.
QPointF Pixel(double lon, double lat)
{
    return { MapLeft + (lon + 180) * PixelsPerDegree, MapTop + (90 - lat) * PixelsPerDegree };
}

double BandLeft(int band)
{
    // Band 0 starts at -180; band n starts at -172.5 + (n - 1) * 15, so band 1 spans -172.5 to
    // -157.5 and band 12 spans -7.5 to 7.5.
    return band == 0 ? -180 : -172.5 + (band - 1) * 15;
}

double BandRight(int band)
{
    // The last band, 24, runs from 172.5 to 180.
    return band == BandCount - 1 ? 180 : -172.5 + band * 15;
}

QRectF BandRect(int band)
{
    const double left = Pixel(BandLeft(band), 0).x();
    const double right = Pixel(BandRight(band), 0).x();
    return { left, 0, right - left, double(Height) };
}

QRectF MapRect()
{
    return { double(MapLeft), double(MapTop), double(MapWidth), double(MapHeight) };
}

QRectF DegreeRect(double west, double east, double south, double north)
{
    return QRectF(Pixel(west, north), Pixel(east, south));
}

QColor RgbColour(std::uint32_t colour)
{
    return QColor::fromRgb(colour);
}

std::uint32_t BandColour(int band)
{
    // The first region with the band's letter gives the colour; a letter with no region gives 0.
    for (const TMapRegion& region : MapRegions) {
        if (region.letter == BandLetters[band]) {
            return region.colour;
        }
    }
    return 0;
}

// A ring with its longitudes made continuous; a ring that circles a pole is closed along the map's edge.
QPolygonF Unwrapped(const TRing& ring)
{
    QPolygonF points;
    double shift = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i > 0) {
            // Whenever one step jumps by more than 180 degrees, this and later points are shifted
            // a turn the other way: 179 followed by -179 becomes 179 then 181.
            const double step = ring[i].x() + shift - points.back().x();
            shift += step > 180 ? -360 : (step < -180 ? 360 : 0);
        }
        points << QPointF(ring[i].x() + shift, ring[i].y());
    }
    // Ends still more than 180 degrees apart mean the ring goes round the globe; it is closed
    // along the pole its latitudes lean to, by the sign of their sum.
    if (points.size() > 2 && std::abs(points.back().x() - points.front().x()) > 180) {
        double latitudes = 0;
        for (const QPointF& point : points) {
            latitudes += point.y();
        }
        const double pole = latitudes < 0 ? -90 : 90;
        points << QPointF(points.back().x(), pole) << QPointF(points.front().x(), pole);
    }
    return points;
}

QPainterPath CountryPath(const TCountry& country)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& polygon : country.polygons) {
        for (const TRing& ring : polygon) {
            const QPolygonF points = Unwrapped(ring);
            // Copies at -360, 0 and 360 degrees, so a ring unwrapped past either edge still shows
            // inside the map.
            for (const double offset : { -360.0, 0.0, 360.0 }) {
                QPolygonF pixels;
                for (const QPointF& point : points) {
                    pixels << Pixel(point.x() + offset, point.y());
                }
                path.addPolygon(pixels);
                path.closeSubpath();
            }
        }
    }
    return path;
}

QPainterPath Clipped(const QPainterPath& path, const std::vector<QRectF>& rects)
{
    QPainterPath area;
    for (const QRectF& rect : rects) {
        area.addRect(rect);
    }
    return path.intersected(area);
}

QPainterPath DateLinePath()
{
    QPainterPath path;
    // The turns reach 210 degrees, past the map's right edge, so a second copy 360 degrees west
    // draws that part near the left edge; each copy starts with its own moveTo.
    for (const double offset : { -360.0, 0.0 }) {
        bool first = true;
        for (const QPointF& turn : DateLineTurns) {
            const QPointF pixel = Pixel(turn.x() + offset, turn.y());
            first ? path.moveTo(pixel) : path.lineTo(pixel);
            first = false;
        }
    }
    return path;
}

QString DegreeText(int lon)
{
    // 0 and 180 get no hemisphere letter; -150 gives 150 with a degree sign and W.
    if (lon == 0 || std::abs(lon) == 180) {
        return QString::number(std::abs(lon)) + QChar(0xB0);
    }
    return QString::number(std::abs(lon)) + QChar(0xB0) + (lon < 0 ? u'W' : u'E');
}

void DrawTexts(QPainter& painter, const QFont& font)
{
    painter.setFont(font);
    for (int band = 0; band < BandCount; ++band) {
        // Letters sit in the top strip just below the frame line; degree labels are 60 pixels wide
        // and centred on each 30-degree meridian below the map.
        const QRectF strip(BandRect(band).left(), 1, BandRect(band).width(), LetterStripHeight - 1);
        painter.drawText(strip, Qt::AlignCenter, QString(QLatin1Char(BandLetters[band])));
    }
    const double top = MapTop + MapHeight + 1;
    for (int lon = -150; lon <= 150; lon += 30) {
        const double x = Pixel(lon, 0).x();
        painter.drawText(QRectF(x - 30, top, 60, DegreeStripHeight), Qt::AlignCenter, DegreeText(lon));
    }
}

void DrawFrame(QPainter& painter)
{
    // Half-pixel offsets put the one-pixel lines on pixel centres, so they stay sharp without
    // antialiasing.
    painter.drawRect(QRectF(0.5, 0.5, Width - 1, Height - 1));
    painter.drawLine(QPointF(0, MapTop - 0.5), QPointF(Width, MapTop - 0.5));
    painter.drawLine(QPointF(0, MapTop + MapHeight + 0.5), QPointF(Width, MapTop + MapHeight + 0.5));
}

QFont TextFont(bool antialiased)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    // The zone-colour picture draws its text without antialiasing so the text adds no blended
    // colours.
    font.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
    return font;
}

} // namespace

std::optional<TMapShapes> BuildShapes(const std::map<QString, TCountry>& countries, QString& error)
{
    // Each failed lookup overwrites error, so after all eight lookups it names the last missing
    // country.
    const auto path = [&](const char* name) -> std::optional<QPainterPath> {
        const auto found = countries.find(QString::fromLatin1(name));
        if (found == countries.end()) {
            error = QStringLiteral("the data has no country named %1").arg(QString::fromLatin1(name));
            return std::nullopt;
        }
        return CountryPath(found->second);
    };
    const auto iran = path("Iran");
    const auto india = path("India");
    const auto sriLanka = path("Sri Lanka");
    const auto afghanistan = path("Afghanistan");
    const auto nepal = path("Nepal");
    const auto myanmar = path("Myanmar");
    const auto canada = path("Canada");
    const auto australia = path("Australia");
    if (!iran || !india || !sriLanka || !afghanistan || !nepal || !myanmar || !canada || !australia) {
        return std::nullopt;
    }
    TMapShapes shapes;
    for (const auto& [name, country] : countries) {
        shapes.countries[name] = CountryPath(country);
    }
    shapes.iran = *iran;
    shapes.india = *india;
    shapes.india.addPath(*sriLanka);
    // Order matters: PaintZoneColours() fills entry i with UnlistedRegionColours[i]. The Canadian
    // part is the box from 59.6 to 52 degrees west and 46.5 to 51.7 north; the Australian part is
    // 129 to 138 east at any latitude plus 138 to 141 east south of 26 south.
    shapes.unlisted = { *afghanistan, *nepal, *myanmar, Clipped(*canada, { DegreeRect(-59.6, -52, 46.5, 51.7) }),
        Clipped(*australia, { DegreeRect(129, 138, -90, 90), DegreeRect(138, 141, -90, -26) }) };
    shapes.dateLine = DateLinePath();
    return shapes;
}

QImage PaintZoneColours(const TMapShapes& shapes)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter painter(&image);
    // No antialiasing, so each pixel is exactly one region's colour or black.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    for (int band = 0; band < BandCount; ++band) {
        painter.fillRect(BandRect(band), RgbColour(BandColour(band)));
    }
    // Only the fills and outlines are clipped to the map; the band lines, frame and texts drawn
    // after setClipping(false) also cover the strips.
    painter.setClipRect(MapRect());
    painter.fillPath(shapes.iran, RgbColour(MapRegions[25].colour));
    painter.fillPath(shapes.india, RgbColour(MapRegions[26].colour));
    for (std::size_t i = 0; i < shapes.unlisted.size(); ++i) {
        painter.fillPath(shapes.unlisted[i], RgbColour(UnlistedRegionColours[i]));
    }
    const QPen black(Qt::black, 0);
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    for (const auto& [name, path] : shapes.countries) {
        painter.drawPath(path);
    }
    for (const QPainterPath& path : shapes.unlisted) {
        painter.drawPath(path);
    }
    painter.drawPath(shapes.dateLine);
    painter.setClipping(false);
    for (int band = 1; band < BandCount; ++band) {
        // Flooring and adding half a pixel puts each separator on a pixel centre, one pixel wide.
        const double x = std::floor(BandRect(band).left()) + 0.5;
        painter.drawLine(QPointF(x, 0), QPointF(x, Height));
    }
    DrawFrame(painter);
    DrawTexts(painter, TextFont(false));
    return image;
}

QImage PaintVisibleMap(const TMapShapes& shapes, int scale)
{
    // The painter is scaled, so all drawing uses 1x coordinates and the 2x image only gains finer
    // detail.
    QImage image(Width * scale, Height * scale, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF4, 0xF0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);

    const QColor seaTints[] = { QColor(0xDC, 0xEB, 0xF7), QColor(0xC6, 0xDD, 0xF0) };
    const QColor landTints[] = { QColor(0xB9, 0xCF, 0x9C), QColor(0x9D, 0xBB, 0x80) };
    QPainterPath land;
    land.setFillRule(Qt::WindingFill);
    for (const auto& [name, path] : shapes.countries) {
        land.addPath(path);
    }
    // Bands alternate between two sea tints and two land tints; the land is clipped to each band's
    // share of the map so neighbouring bands differ.
    for (int band = 0; band < BandCount; ++band) {
        const QRectF rect = BandRect(band);
        painter.fillRect(rect, seaTints[band % 2]);
        painter.save();
        painter.setClipRect(rect.intersected(MapRect()));
        for (const auto& [name, path] : shapes.countries) {
            painter.fillPath(path, landTints[band % 2]);
        }
        painter.restore();
    }
    painter.setClipRect(MapRect());
    painter.fillPath(shapes.iran, QColor(0xF2, 0xB4, 0x5A));
    painter.fillPath(shapes.india, QColor(0xF2, 0x9A, 0x5A));
    for (const QPainterPath& path : shapes.unlisted) {
        painter.fillPath(path, QBrush(QColor(0x6E, 0x6E, 0x6E), Qt::BDiagPattern));
    }
    painter.setPen(QPen(QColor(0x5A, 0x5A, 0x5A), 0.4));
    painter.setBrush(Qt::NoBrush);
    for (const auto& [name, path] : shapes.countries) {
        painter.drawPath(path);
    }
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80, 0x90), 0.5, Qt::DotLine));
    for (int lon = -150; lon <= 150; lon += 30) {
        painter.drawLine(Pixel(lon, 90), Pixel(lon, -90));
    }
    for (int lat = -60; lat <= 60; lat += 30) {
        painter.drawLine(Pixel(-180, lat), Pixel(180, lat));
    }
    painter.setPen(QPen(QColor(0xD0, 0x10, 0x10), 1.2, Qt::DashLine));
    painter.drawPath(shapes.dateLine);
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.6));
    // Band separators are drawn only in the two strips, not across the map.
    for (int band = 1; band < BandCount; ++band) {
        const double x = BandRect(band).left();
        painter.drawLine(QPointF(x, 1), QPointF(x, MapTop - 1));
        painter.drawLine(QPointF(x, MapTop + MapHeight + 1), QPointF(x, Height - 1));
    }
    painter.setPen(QPen(Qt::black, 1));
    DrawFrame(painter);
    painter.setPen(QColor(0x20, 0x20, 0x40));
    DrawTexts(painter, TextFont(true));
    return image;
}
