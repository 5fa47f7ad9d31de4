#pragma once

#include "worldtime/tzi_bytes.h"
#include "worldtime/zone_source.h"

// A zone source that yields the subkeys it was given, in order.
class TFakeZoneSource final : public TZoneSource
{
public:
    std::vector<TZoneSubkey> Subkeys() const override { return subkeys; }

    // A subkey with text names and a valid "TZI".
    TZoneSubkey& Add(const QString& name, const QString& display, const TIME_ZONE_INFORMATION& info = {})
    {
        TZoneSubkey subkey;
        subkey.Name = name;
        subkey.Display = TZoneValue::Text(display);
        subkey.Std = TZoneValue::Text(name);
        subkey.Dlt = TZoneValue::Text(name + QStringLiteral(" (daylight)"));
        subkey.Tzi = TZoneValue::Bytes(EncodeTzi(info));
        subkeys.push_back(subkey);
        return subkeys.back();
    }

    std::vector<TZoneSubkey> subkeys;
};
