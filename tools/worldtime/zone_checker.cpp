/*
 * Checks a registry zone table against the C library's local time. CheckTable looks up each listed
 * row's zone by key name and runs CheckZone, which points TZ at the row's tz zone through
 * TScopedTz. It then walks the UTC years hour by hour with localtime_r, and at each change of
 * offset it bisects to the exact second and samples a minute either side. Compare counts each
 * sample and records a miss per UTC year when UTCToZoneTime strays from UTC plus the library's
 * offset by more than half a second. FormatReport turns the result into text.
 */
#include "zone_checker.h"

#include "moment/date_time.h"
#include "worldtime/registry_time_zone.h"
#include "worldtime/registry_time_zones.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// Half a second expressed in days, the unit of TDateTime, so any whole-second difference counts as
// a miss.
constexpr double ToleranceDays = 0.5 / SecondsPerDay;

// Sets TZ for the C library and puts back the previous value on destruction.
class TScopedTz
{
public:
    explicit TScopedTz(const QString& zone)
    {
        // Copies the old value because a later setenv may overwrite the string that getenv
        // returned.
        if (const char* old = std::getenv("TZ")) {
            m_old = QByteArray(old);
        }
        // The leading colon makes glibc read the value as a zone file name rather than a POSIX
        // rule string.
        const QByteArray value = QByteArrayLiteral(":") + zone.toUtf8();
        setenv("TZ", value.constData(), 1);
        // localtime_r need not call tzset itself, so the new TZ takes effect only through this
        // call.
        tzset();
    }

    ~TScopedTz()
    {
        if (m_old) {
            setenv("TZ", m_old->constData(), 1);
        } else {
            // With no TZ before, this removes it rather than leaving it set to an empty value.
            unsetenv("TZ");
        }
        tzset();
    }

    TScopedTz(const TScopedTz&) = delete;
    TScopedTz& operator=(const TScopedTz&) = delete;

private:
    std::optional<QByteArray> m_old;
};

long OffsetAt(std::time_t t)
{
    std::tm local {};
    localtime_r(&t, &local);
    // tm_gmtoff is the offset in seconds east of UTC, so 3600 means UTC+1.
    return local.tm_gmtoff;
}

int YearOfUnix(std::time_t t)
{
    std::tm utc {};
    gmtime_r(&t, &utc);
    return utc.tm_year + 1900;
}

std::time_t StartOfYear(int year)
{
    std::tm start {};
    start.tm_year = year - 1900;
    start.tm_mday = 1;
    // timegm reads the fields as UTC. Zeroed month and time fields make this midnight on 1
    // January.
    return timegm(&start);
}

// The first second in (from, to] at which the offset differs from the one at from.
std::time_t ChangeInstant(std::time_t from, std::time_t to)
{
    const long before = OffsetAt(from);
    // The loop keeps from at the old offset and to at a differing one until they are one second
    // apart. Over an hour this takes about 12 steps. The caller must pass a to whose offset
    // differs.
    while (to - from > 1) {
        const std::time_t middle = from + (to - from) / 2;
        (OffsetAt(middle) == before ? from : to) = middle;
    }
    return to;
}

void Compare(const TRegistryTimeZone& zone, std::time_t t, long offset, TZoneCheck& check)
{
    const double utc = TDateTime::FromUnixSeconds(static_cast<double>(t)).Days();
    // The offset becomes a fraction of a day, so 3600 seconds adds 1/24.
    const double expected = utc + static_cast<double>(offset) / SecondsPerDay;
    ++check.samples;
    if (std::abs(UTCToZoneTime(zone, utc) - expected) > ToleranceDays) {
        ++check.missesByYear[YearOfUnix(t)];
    }
}

TZoneCheck CheckZone(const TRegistryTimeZone& zone, const QString& tzName, TYearSpan years)
{
    // The fields are, in order: key name, tz name, sample count, misses and inexact years.
    TZoneCheck check { zone.KeyName(), tzName, 0, {}, zone.InexactYears() };
    const TScopedTz tz(tzName);
    // end is exclusive. For the span 2024–2025, the hourly samples run from 2024-01-01 00:00 to
    // 2025-12-31 23:00 UTC.
    const std::time_t end = StartOfYear(years.Last + 1);
    std::time_t previous = StartOfYear(years.First);
    long previousOffset = OffsetAt(previous);
    Compare(zone, previous, previousOffset, check);
    // The comma operator sets previous to the old t before t advances an hour.
    for (std::time_t t = previous + 3600; t < end; previous = t, t += 3600) {
        const long offset = OffsetAt(t);
        if (offset != previousOffset) {
            const std::time_t change = ChangeInstant(previous, t);
            // The sample a minute before lies in the old offset and the one a minute after lies in
            // the new, which tests both sides of the rule's switch.
            Compare(zone, change - 60, OffsetAt(change - 60), check);
            Compare(zone, change + 60, OffsetAt(change + 60), check);
        }
        Compare(zone, t, offset, check);
        previousOffset = offset;
    }
    return check;
}

} // namespace

// A zone with no misses passes, because all_of holds on an empty map.
bool TZoneCheck::MissesOnlyInexactYears() const
{
    return std::all_of(missesByYear.begin(), missesByYear.end(), [this](const auto& miss) {
        return std::find(inexactYears.begin(), inexactYears.end(), miss.first) != inexactYears.end();
    });
}

int TTableCheck::AgreeingZones() const
{
    return static_cast<int>(std::count_if(zones.begin(), zones.end(), [](const TZoneCheck& z) { return z.Agrees(); }));
}

bool TTableCheck::MissesOnlyInexactYears() const
{
    // Holds for a table with no checked zones.
    return std::all_of(
        zones.begin(), zones.end(), [](const TZoneCheck& zone) { return zone.MissesOnlyInexactYears(); });
}

TTableCheck CheckTable(const TRegistryTimeZones& table, const std::vector<TWindowsZoneRow>& rows, TYearSpan years)
{
    TTableCheck check { years, {} };
    for (const TWindowsZoneRow& row : rows) {
        // A row whose key name the table lacks is skipped, so it is neither counted in the total
        // nor reported.
        if (const TRegistryTimeZone* zone = table.FindZoneByKeyName(row.keyName)) {
            check.zones.push_back(CheckZone(*zone, row.zone, years));
        }
    }
    return check;
}

QString FormatReport(const TTableCheck& check)
{
    QStringList lines;
    lines << QStringLiteral("UTCToZoneTime against localtime_r, %1-%2: %3 of %4 zones agree at every sample")
                 .arg(check.years.First)
                 .arg(check.years.Last)
                 .arg(check.AgreeingZones())
                 .arg(check.zones.size());
    for (const TZoneCheck& zone : check.zones) {
        // The map yields each zone's years in ascending order.
        for (const auto& [year, misses] : zone.missesByYear) {
            const bool inexact
                = std::find(zone.inexactYears.begin(), zone.inexactYears.end(), year) != zone.inexactYears.end();
            lines << QStringLiteral("  %1 (%2) %3: %4 of its samples differ%5")
                         .arg(zone.keyName, zone.tzName)
                         .arg(year)
                         .arg(misses)
                         .arg(inexact ? QStringLiteral(", a year no single rule expresses")
                                      : QStringLiteral(", UNEXPECTED"));
        }
    }
    // The final newline makes the report passed to fputs end in a complete line.
    return lines.join(u'\n') + u'\n';
}
