#include "config/world_time_records.h"

QString TXMLClockType::TimeZone() const
{
    return GetText(QStringLiteral("TimeZone"));
}

void TXMLClockType::SetTimeZone(const QString& value) const
{
    SetText(QStringLiteral("TimeZone"), value);
}

QString TXMLClockType::Caption() const
{
    return GetText(QStringLiteral("Caption"));
}

void TXMLClockType::SetCaption(const QString& value) const
{
    SetText(QStringLiteral("Caption"), value);
}
