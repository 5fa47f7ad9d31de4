#pragma once

#include "config/xml_collection.h"
#include "config/xml_node.h"

// One world clock.
class TXMLClockType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    // Key name of the time zone the clock shows.
    QString TimeZone() const;
    void SetTimeZone(const QString& value) const;
    // A city or a person; identifies the clock in the list.
    QString Caption() const;
    void SetCaption(const QString& value) const;
};

// The world clocks in list order.
class TXMLWorldTimeType : public TXMLCollection<TXMLClockType>
{
public:
    explicit TXMLWorldTimeType(TElement element = nullptr)
        : TXMLCollection(element, "Clock")
    { }
};
