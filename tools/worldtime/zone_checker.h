#pragma once

#include "worldtime/windows_zone_list.h"
#include "worldtime/year_span.h"

#include <QString>

#include <map>
#include <vector>

class TRegistryTimeZones;

// How one zone's UTCToZoneTime compares with the C library's localtime_r for its tz database zone.
struct TZoneCheck
{
    QString keyName;
    QString tzName;
    int samples = 0;
    std::map<int, int> missesByYear; // UTC year -> samples that disagree
    std::vector<int> inexactYears; // the years the zone itself lists as inexact

    bool Agrees() const { return missesByYear.empty(); }
    // Whether every disagreement falls in a year the zone lists as inexact.
    bool MissesOnlyInexactYears() const;
};

struct TTableCheck
{
    TYearSpan years;
    std::vector<TZoneCheck> zones;

    int AgreeingZones() const;
    bool MissesOnlyInexactYears() const;
};

// Compares every zone of the table that has a row in the list, at every full hour of the UTC years and one minute
// before and after every change of offset that localtime_r shows, with TZ set to the row's zone. Sets TZ and calls
// tzset while it runs and restores both before it returns; not to be run beside other users of local time.
TTableCheck CheckTable(const TRegistryTimeZones& table, const std::vector<TWindowsZoneRow>& rows, TYearSpan years);

// A few lines for people: the count of agreeing zones and every zone and year that disagrees.
QString FormatReport(const TTableCheck& check);
