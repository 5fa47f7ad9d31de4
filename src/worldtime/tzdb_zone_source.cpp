/*
 * Builds each Windows zone entry of the shipped list from the TZif file of its tz database zone,
 * taking the current year from the clock to set the span of years checked. Every call reloads the
 * list and rereads the zone files. The list row always supplies the names and display text; the
 * TZI bytes and the year rules are added only when the file parses and a fixed rule can be
 * derived.
 */
#include "worldtime/tzdb_zone_source.h"

#include "moment/calendar.h"
#include "platform/clock.h"
#include "platform/regular_file.h"
#include "worldtime/display_name.h"
#include "worldtime/tz_timeline.h"
#include "worldtime/tzi_bytes.h"
#include "worldtime/windows_rule_fit.h"
#include "worldtime/year_rule_fit.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace {

// Far above any zone file of the tz database (the largest are a few KiB).
constexpr qint64 MaxZoneFileBytes = 1 << 20;

// A damaged or hostile zoneinfo folder may hold a FIFO or a device under a zone's name: such a zone stays
// unreadable instead of blocking the start.
QByteArray ReadZoneFile(const QString& path)
{
    // A read failure gives empty bytes, which ParseTzif rejects, so the zone comes out without
    // TZI.
    return ReadRegularFile(path, MaxZoneFileBytes).value_or(QByteArray());
}

// The fixed rule of a zone: its footer's rule, or the last known offset when the footer is empty.
std::optional<TIME_ZONE_INFORMATION> FixedRule(const TTzTimeline& timeline, const QString& footer, TYearSpan years)
{
    if (timeline.HasFooterRule()) {
        return WindowsRuleFromPosix(*timeline.FooterRule(), years);
    }
    // A footer that is present but did not parse gives no rule, since nothing then describes the
    // times after the table.
    if (!footer.isEmpty()) {
        return std::nullopt;
    }
    TIME_ZONE_INFORMATION rule;
    // With an empty footer the offset at the latest instant is the last table type; seconds east
    // become minutes west, so +19800 gives Bias -330.
    rule.Bias = -timeline.StateAt(std::numeric_limits<std::int64_t>::max()).offset / 60;
    return rule;
}

} // namespace

TTzdbZoneSource::TTzdbZoneSource(const Clock& clock, QString zoneinfoDir, QString zoneListPath)
    : m_clock(clock)
    , m_zoneinfoDir(std::move(zoneinfoDir))
    , m_zoneListPath(std::move(zoneListPath))
{ }

std::vector<TZoneSubkey> TTzdbZoneSource::Subkeys() const
{
    const auto rows = LoadWindowsZoneList(m_zoneListPath);
    if (!rows) {
        return {};
    }
    const int year = YearOf(m_clock.UtcNow());
    const TYearSpan years { year, year + YearsAhead };
    const QDir zoneinfo(m_zoneinfoDir);
    std::vector<TZoneSubkey> subkeys;
    subkeys.reserve(rows->size());
    for (const TWindowsZoneRow& row : *rows) {
        subkeys.push_back(SubkeyFromTzif(row, ReadZoneFile(zoneinfo.filePath(row.zone)), years));
    }
    return subkeys;
}

std::optional<TZoneSubkey> TTzdbZoneSource::Subkey(const QString& name) const
{
    const auto rows = LoadWindowsZoneList(m_zoneListPath);
    if (!rows) {
        return std::nullopt;
    }
    const auto row
        = std::find_if(rows->begin(), rows->end(), [&name](const TWindowsZoneRow& r) { return r.keyName == name; });
    if (row == rows->end()) {
        return std::nullopt;
    }
    const int year = YearOf(m_clock.UtcNow());
    return SubkeyFromTzif(*row, ReadZoneFile(QDir(m_zoneinfoDir).filePath(row->zone)), { year, year + YearsAhead });
}

QString DefaultZoneinfoDir()
{
    const QString tzdir = qEnvironmentVariable("TZDIR");
    return tzdir.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : tzdir;
}

TZoneSubkey SubkeyFromTzif(const TWindowsZoneRow& row, const QByteArray& tzif, TYearSpan years)
{
    TZoneSubkey subkey;
    subkey.Name = row.keyName;
    subkey.Std = TZoneValue::Text(row.standardName);
    subkey.Dlt = TZoneValue::Text(row.daylightName);
    subkey.Display = TZoneValue::Text(row.display);
    auto data = ParseTzif(tzif);
    if (!data) {
        return subkey;
    }
    // The footer text is copied before data is moved into the timeline.
    const QString footer = data->footer;
    const TTzTimeline timeline(std::move(*data));
    auto fixed = FixedRule(timeline, footer, years);
    if (!fixed) {
        return subkey;
    }
    SetZoneName(fixed->StandardName, row.standardName);
    SetZoneName(fixed->DaylightName, row.daylightName);
    TYearRuleFit fit = FitYearRules(*fixed, timeline, years);
    // The display text is rebuilt from the fixed rule's Bias, replacing the row's text set above.
    subkey.Display = TZoneValue::Text(DisplayNameForBias(row.display, fixed->Bias));
    subkey.Tzi = TZoneValue::Bytes(EncodeTzi(*fixed));
    subkey.YearRules = std::move(fit.rules);
    subkey.InexactYears = std::move(fit.inexactYears);
    subkey.CheckedYears = years;
    return subkey;
}
