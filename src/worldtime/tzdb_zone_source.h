#pragma once

#include "worldtime/windows_zone_list.h"
#include "worldtime/year_span.h"
#include "worldtime/zone_source.h"

#include <QByteArray>
#include <QString>

class Clock;

// The Windows zone table of a Linux system: the shipped list of Windows zones, in its order, each filled from the
// TZif file of the tz database zone that represents it. The fixed rule comes from the file's footer; rules for
// single years correct it where the database's transitions differ, from the current year (read from the clock)
// through the next YearsAhead years. A zone whose file is missing, older than version 2 or unreadable is yielded
// without "TZI", so the table leaves it out; an unreadable list yields nothing.
class TTzdbZoneSource final : public TZoneSource
{
public:
    static constexpr int YearsAhead = 10;

    TTzdbZoneSource(const Clock& clock, QString zoneinfoDir, QString zoneListPath = ShippedWindowsZoneList);

    std::vector<TZoneSubkey> Subkeys() const override;
    std::optional<TZoneSubkey> Subkey(const QString& name) const override;

private:
    const Clock& m_clock;
    QString m_zoneinfoDir;
    QString m_zoneListPath;
};

// $TZDIR when it is set, otherwise /usr/share/zoneinfo.
QString DefaultZoneinfoDir();

// One Windows zone from the bytes of its TZif file, its rules checked over the given years.
TZoneSubkey SubkeyFromTzif(const TWindowsZoneRow& row, const QByteArray& tzif, TYearSpan years);
