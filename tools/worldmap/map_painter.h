#pragma once

#include "topojson.h"

#include <QImage>
#include <QPainterPath>

#include <map>

// The map's shapes in picture pixels (1x): plate carree at 2 px a degree, drawn at -360, 0 and +360 degrees so
// outlines stitched across 180 degrees appear on both sides once clipped to the map.
struct TMapShapes
{
    std::map<QString, QPainterPath> countries;
    QPainterPath iran;
    QPainterPath india; // with Sri Lanka
    std::vector<QPainterPath> unlisted; // in the order of UnlistedRegionColours
    QPainterPath dateLine;
};

// Fails with a message when a country the map names is missing.
std::optional<TMapShapes> BuildShapes(const std::map<QString, TCountry>& countries, QString& error);

// The zone-colour picture: flat region colours, black outlines and texts, no antialiasing.
QImage PaintZoneColours(const TMapShapes& shapes);
// The visible map at a scale (1 or 2).
QImage PaintVisibleMap(const TMapShapes& shapes, int scale);
