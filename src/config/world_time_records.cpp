/*
 * Accessors for a world clock: its time zone and caption are read and written as text children by
 * name.
 */
#include "config/world_time_records.h"

QString TXMLClockType::TimeZone() const
{
    return GetText("TimeZone");
}

void TXMLClockType::SetTimeZone(const QString& value) const
{
    SetText("TimeZone", value);
}

QString TXMLClockType::Caption() const
{
    return GetText("Caption");
}

void TXMLClockType::SetCaption(const QString& value) const
{
    SetText("Caption", value);
}
