#pragma once

#include "config/xml_collection.h"
#include "config/xml_node.h"

// One known application.
class TXMLAppEntryType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    // Display name.
    QString Name() const;
    void SetName(const QString& value) const;
    // The program name added to a project's list when the entry is picked.
    QString ExeName() const;
    void SetExeName(const QString& value) const;
};

// The known applications.
class TXMLAppDBType : public TXMLCollection<TXMLAppEntryType>
{
public:
    explicit TXMLAppDBType(TElement element = nullptr)
        : TXMLCollection(element, "AppEntry")
    { }
};
