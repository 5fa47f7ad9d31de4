#pragma once

#include "config/config_document.h"
#include "fake_zone_source.h"
#include "test_zones.h"
#include "worldtime/registry_time_zones.h"

#include <memory>

// A small zone table for the world clock tests: a northern and a southern zone with daylight time, a zone whose
// 2026 differs from its fixed rule, and UTC.
inline TRegistryTimeZones ClockFixtureZones()
{
    TFakeZoneSource source;
    source.Add(QStringLiteral("North Standard Time"), QStringLiteral("(UTC+01:00) North"), CentralEurope());
    source.Add(QStringLiteral("South Standard Time"), QStringLiteral("(UTC+10:00) South"), EasternAustralia());
    TIME_ZONE_INFORMATION fixed;
    fixed.Bias = -120;
    TIME_ZONE_INFORMATION year2026;
    year2026.Bias = -180;
    source.Add(QStringLiteral("Moved Standard Time"), QStringLiteral("(UTC+02:00) Moved"), fixed).YearRules
        = { { 2026, year2026 } };
    source.Add(QStringLiteral("UTC"), QStringLiteral("(UTC) Coordinated Universal Time"));
    return TRegistryTimeZones(source);
}

// A document whose WorldTime holds the given clocks as (caption, key name) pairs.
inline std::unique_ptr<TConfigDocument> ClockDocument(std::initializer_list<std::pair<const char*, const char*>> clocks)
{
    QByteArray markup("<Config><WorldTime>");
    for (const auto& [caption, key] : clocks) {
        markup += "<Clock><TimeZone>" + QByteArray(key) + "</TimeZone><Caption>" + QByteArray(caption)
            + "</Caption></Clock>";
    }
    markup += "</WorldTime></Config>";
    return TConfigDocument::FromBytes(markup);
}
