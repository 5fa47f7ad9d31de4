#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

// Countries decoded from a TopoJSON topology: quantized, delta-coded arcs, scaled and translated by the
// topology's transform into degrees (x longitude, y latitude).
using TRing = std::vector<QPointF>;

struct TCountry
{
    QString name;
    std::vector<std::vector<TRing>> polygons; // each: the outer ring, then its holes
};

// The countries of the object "countries", by name; none when the text is not such a topology.
std::optional<std::map<QString, TCountry>> DecodeCountries(const QByteArray& json, QString& error);
