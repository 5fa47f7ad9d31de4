/*
 * Gives the Config element's sections as typed records: each accessor wraps the child element of
 * the same name in its record type, so Root() leads to every setting through these.
 */
#include "config/config_record.h"

TXMLWorkTimeType TXMLConfigType::WorkTime() const
{
    return TXMLWorkTimeType(ChildElement("WorkTime"));
}

// The list record takes the AlarmInfo children of this element as its items.
TXMLAlarmType TXMLConfigType::Alarm() const
{
    return TXMLAlarmType(ChildElement("Alarm"));
}

TXMLWorldTimeType TXMLConfigType::WorldTime() const
{
    return TXMLWorldTimeType(ChildElement("WorldTime"));
}

TXMLSoundsType TXMLConfigType::Sounds() const
{
    return TXMLSoundsType(ChildElement("Sounds"));
}

TXMLTimeSyncType TXMLConfigType::TimeSync() const
{
    return TXMLTimeSyncType(ChildElement("TimeSync"));
}

TXMLConfigurationType TXMLConfigType::Configuration() const
{
    return TXMLConfigurationType(ChildElement("Configuration"));
}

TXMLAppDBType TXMLConfigType::AppDB() const
{
    return TXMLAppDBType(ChildElement("AppDB"));
}
