#pragma once

#include "config/xml_node.h"

// Time synchronization state.
class TXMLTimeSyncType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    // When the clock was last synchronized, local time.
    double LastTimeSync() const;
    void SetLastTimeSync(double value) const;
    // 0 = manually only, 1 = hourly, 2 = daily, 3 = weekly, 4 = monthly.
    int SyncFrequency() const;
    void SetSyncFrequency(int value) const;
    // Host name of the time server.
    QString Host() const;
    void SetHost(const QString& value) const;
};
