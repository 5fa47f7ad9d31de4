/*
 * Decodes a TopoJSON topology into countries keyed by their "name" property. DecodeCountries
 * parses the text, requires a Topology with a two-number transform, and decodes every arc once
 * with DecodeArcs into absolute coordinates. It then turns each geometry of objects.countries into
 * polygons through PolygonOf and RingOf, which look arcs up by index. Geometries with the same
 * name merge into one TCountry, and a type other than Polygon or MultiPolygon yields a country
 * with no polygons.
 */
#include "topojson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using TArcs = std::vector<TRing>;

// Each position after an arc's first is a delta from the one before, so a running sum is scaled
// and translated. For example, deltas (10,5) then (-2,3) with scale (0.1,0.1) and translate
// (-180,-90) give (-179,-89.5) then (-179.2,-89.2).
TArcs DecodeArcs(const QJsonArray& arcs, QPointF scale, QPointF translate)
{
    TArcs decoded;
    decoded.reserve(static_cast<std::size_t>(arcs.size()));
    for (const QJsonValue& arc : arcs) {
        TRing points;
        // The sums restart at zero for every arc, because each arc's first position is absolute.
        double x = 0;
        double y = 0;
        for (const QJsonValue& delta : arc.toArray()) {
            const QJsonArray position = delta.toArray();
            x += position.at(0).toDouble();
            y += position.at(1).toDouble();
            points.emplace_back(x * scale.x() + translate.x(), y * scale.y() + translate.y());
        }
        decoded.push_back(std::move(points));
    }
    return decoded;
}

// A ring from arc indices: index i is arc i, ~i is arc i reversed; each arc after the first repeats the point
// where the previous one ended.
TRing RingOf(const QJsonArray& indices, const TArcs& arcs)
{
    TRing ring;
    for (const QJsonValue& value : indices) {
        const int index = value.toInt();
        const bool reversed = index < 0;
        // A negative index i names arc ~i, so -1 is arc 0 reversed. An index past the arc list
        // makes at() throw std::out_of_range.
        const TRing& arc = arcs.at(static_cast<std::size_t>(reversed ? ~index : index));
        // Reverses a copy so the shared arc stays in order for the other rings that use it.
        TRing part(arc);
        if (reversed) {
            std::reverse(part.begin(), part.end());
        }
        // Drops the first point of every arc after the first because it repeats the previous end.
        // Arcs of 3 and 4 points make a ring of 6.
        ring.insert(ring.end(), part.begin() + (ring.empty() ? 0 : 1), part.end());
    }
    return ring;
}

std::vector<TRing> PolygonOf(const QJsonArray& rings, const TArcs& arcs)
{
    std::vector<TRing> polygon;
    for (const QJsonValue& ring : rings) {
        polygon.push_back(RingOf(ring.toArray(), arcs));
    }
    return polygon;
}

} // namespace

std::optional<std::map<QString, TCountry>> DecodeCountries(const QByteArray& json, QString& error)
{
    QJsonParseError parseError;
    // When parsing fails the object is empty, so the type test below fails as well.
    const QJsonObject topology = QJsonDocument::fromJson(json, &parseError).object();
    if (parseError.error != QJsonParseError::NoError
        || topology.value(QStringLiteral("type")) != QStringLiteral("Topology")) {
        error = QStringLiteral("not a TopoJSON topology: ") + parseError.errorString();
        return std::nullopt;
    }
    const QJsonObject transform = topology.value(QStringLiteral("transform")).toObject();
    const QJsonArray scale = transform.value(QStringLiteral("scale")).toArray();
    const QJsonArray translate = transform.value(QStringLiteral("translate")).toArray();
    if (scale.size() != 2 || translate.size() != 2) {
        error = QStringLiteral("the topology has no transform");
        return std::nullopt;
    }
    const TArcs arcs = DecodeArcs(topology.value(QStringLiteral("arcs")).toArray(),
        { scale.at(0).toDouble(), scale.at(1).toDouble() }, { translate.at(0).toDouble(), translate.at(1).toDouble() });

    std::map<QString, TCountry> countries;
    // Each missing key along this chain yields an empty array, which ends in the "no countries"
    // error.
    const QJsonArray geometries = topology.value(QStringLiteral("objects"))
                                      .toObject()
                                      .value(QStringLiteral("countries"))
                                      .toObject()
                                      .value(QStringLiteral("geometries"))
                                      .toArray();
    for (const QJsonValue& value : geometries) {
        const QJsonObject geometry = value.toObject();
        const QString name
            = geometry.value(QStringLiteral("properties")).toObject().value(QStringLiteral("name")).toString();
        const QString type = geometry.value(QStringLiteral("type")).toString();
        const QJsonArray shape = geometry.value(QStringLiteral("arcs")).toArray();
        // operator[] creates the entry on first sight and appends to it on later geometries of the
        // same name.
        TCountry& country = countries[name];
        country.name = name;
        // A Polygon's arcs are a list of rings, and a MultiPolygon's are a list of such lists.
        if (type == QStringLiteral("Polygon")) {
            country.polygons.push_back(PolygonOf(shape, arcs));
        } else if (type == QStringLiteral("MultiPolygon")) {
            for (const QJsonValue& polygon : shape) {
                country.polygons.push_back(PolygonOf(polygon.toArray(), arcs));
            }
        }
    }
    if (countries.empty()) {
        error = QStringLiteral("the topology holds no countries");
        return std::nullopt;
    }
    return countries;
}
