#include "config/app_db_records.h"

QString TXMLAppEntryType::Name() const
{
    return GetText(QStringLiteral("Name"));
}

void TXMLAppEntryType::SetName(const QString& value) const
{
    SetText(QStringLiteral("Name"), value);
}

QString TXMLAppEntryType::ExeName() const
{
    return GetText(QStringLiteral("ExeName"));
}

void TXMLAppEntryType::SetExeName(const QString& value) const
{
    SetText(QStringLiteral("ExeName"), value);
}
