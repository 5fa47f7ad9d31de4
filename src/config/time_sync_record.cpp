#include "config/time_sync_record.h"

double TXMLTimeSyncType::LastTimeSync() const
{
    return GetDateTime(QStringLiteral("LastTimeSync"));
}

void TXMLTimeSyncType::SetLastTimeSync(double value) const
{
    SetDateTime(QStringLiteral("LastTimeSync"), value);
}

int TXMLTimeSyncType::SyncFrequency() const
{
    return GetInteger(QStringLiteral("SyncFrequency"));
}

void TXMLTimeSyncType::SetSyncFrequency(int value) const
{
    SetInteger(QStringLiteral("SyncFrequency"), value);
}

QString TXMLTimeSyncType::Host() const
{
    return GetText(QStringLiteral("Host"));
}

void TXMLTimeSyncType::SetHost(const QString& value) const
{
    SetText(QStringLiteral("Host"), value);
}
