/*
 * Declares the record over the Config element with one accessor per section, each returning a
 * record type from the included headers over the child of that name.
 */
#pragma once

#include "config/alarm_records.h"
#include "config/app_db_records.h"
#include "config/configuration_record.h"
#include "config/sound_records.h"
#include "config/time_sync_record.h"
#include "config/work_time_records.h"
#include "config/world_time_records.h"
#include "config/xml_node.h"

// The Config element: every setting and all user data.
class TXMLConfigType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    TXMLWorkTimeType WorkTime() const;
    TXMLAlarmType Alarm() const;
    TXMLWorldTimeType WorldTime() const;
    TXMLSoundsType Sounds() const;
    TXMLTimeSyncType TimeSync() const;
    TXMLConfigurationType Configuration() const;
    TXMLAppDBType AppDB() const;
};
