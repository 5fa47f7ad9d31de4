/*
 * Accessors for the time synchronization record: each pair reads or writes one named child value,
 * the last sync as a date-time, the frequency as an integer and the host as text.
 */
#include "config/time_sync_record.h"

double TXMLTimeSyncType::LastTimeSync() const
{
    return GetDateTime("LastTimeSync");
}

void TXMLTimeSyncType::SetLastTimeSync(double value) const
{
    SetDateTime("LastTimeSync", value);
}

int TXMLTimeSyncType::SyncFrequency() const
{
    return GetInteger("SyncFrequency");
}

void TXMLTimeSyncType::SetSyncFrequency(int value) const
{
    SetInteger("SyncFrequency", value);
}

QString TXMLTimeSyncType::Host() const
{
    return GetText("Host");
}

void TXMLTimeSyncType::SetHost(const QString& value) const
{
    SetText("Host", value);
}
