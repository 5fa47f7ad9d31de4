/*
 * Reads and writes an application entry's Name and ExeName children as text through the TXMLNode
 * helpers.
 */
#include "config/app_db_records.h"

QString TXMLAppEntryType::Name() const
{
    return GetText("Name");
}

void TXMLAppEntryType::SetName(const QString& value) const
{
    SetText("Name", value);
}

QString TXMLAppEntryType::ExeName() const
{
    return GetText("ExeName");
}

void TXMLAppEntryType::SetExeName(const QString& value) const
{
    SetText("ExeName", value);
}
