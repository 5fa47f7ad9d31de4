/*
 * Copies zone names into and out of the fixed 32-unit UTF-16 name fields of TIME_ZONE_INFORMATION.
 */
#include "worldtime/time_zone_information.h"

#include <algorithm>

void SetZoneName(char16_t (&target)[ZoneNameCapacity], const QString& name)
{
    std::fill(std::begin(target), std::end(target), u'\0');
    // At most 31 units are copied, so the last unit always stays zero. The fill above clears any
    // longer name stored before.
    const auto count = std::min<qsizetype>(name.size(), ZoneNameCapacity - 1);
    for (qsizetype i = 0; i < count; ++i) {
        target[i] = name[i].unicode();
    }
}

QString ZoneName(const char16_t (&name)[ZoneNameCapacity])
{
    // A field without a zero unit is read as all 32 units.
    const auto* end = std::find(std::begin(name), std::end(name), u'\0');
    return QString::fromUtf16(name, end - std::begin(name));
}
