// Prints how the zone table built from this system's tz database agrees with the C library, for the current year
// and the next four (or: worldtime_check FIRST_YEAR YEARS). Exits 1 when a zone disagrees in a year it does not
// list as inexact.
#include "moment/calendar.h"
#include "platform/linux/system_clock.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/tzdb_zone_source.h"
#include "zone_checker.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    const SystemClock clock;
    int first = YearOf(clock.UtcNow());
    int count = 5;
    if (argc == 3) {
        first = QString::fromLocal8Bit(argv[1]).toInt();
        count = QString::fromLocal8Bit(argv[2]).toInt();
    }
    const TTzdbZoneSource source(clock, DefaultZoneinfoDir());
    const TRegistryTimeZones table(source);
    const auto rows = LoadWindowsZoneList(ShippedWindowsZoneList).value_or(std::vector<TWindowsZoneRow> {});
    const TTableCheck check = CheckTable(table, rows, { first, first + count - 1 });
    std::fputs(FormatReport(check).toUtf8().constData(), stdout);
    return check.MissesOnlyInexactYears() ? 0 : 1;
}
