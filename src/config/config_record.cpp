#include "config/config_record.h"

TXMLWorkTimeType TXMLConfigType::WorkTime() const
{
    return TXMLWorkTimeType(ChildElement(QStringLiteral("WorkTime")));
}

TXMLAlarmType TXMLConfigType::Alarm() const
{
    return TXMLAlarmType(ChildElement(QStringLiteral("Alarm")));
}

TXMLWorldTimeType TXMLConfigType::WorldTime() const
{
    return TXMLWorldTimeType(ChildElement(QStringLiteral("WorldTime")));
}

TXMLSoundsType TXMLConfigType::Sounds() const
{
    return TXMLSoundsType(ChildElement(QStringLiteral("Sounds")));
}

TXMLTimeSyncType TXMLConfigType::TimeSync() const
{
    return TXMLTimeSyncType(ChildElement(QStringLiteral("TimeSync")));
}

TXMLConfigurationType TXMLConfigType::Configuration() const
{
    return TXMLConfigurationType(ChildElement(QStringLiteral("Configuration")));
}

TXMLAppDBType TXMLConfigType::AppDB() const
{
    return TXMLAppDBType(ChildElement(QStringLiteral("AppDB")));
}
