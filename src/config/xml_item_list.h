#pragma once

#include "config/xml_node.h"

#include <QDomElement>
#include <QString>

// An element holding repeated item elements of one name. Other children are not items: counting, indexing and
// clearing ignore them. Indexes are 0-based; an index out of range throws std::out_of_range.
class TXMLItemList : public TXMLNode
{
public:
    int Count() const;
    void Delete(int index) const;
    // Removes every item; other children stay.
    void Clear() const;

protected:
    TXMLItemList(const QDomElement& element, const QString& itemTag);

    const QString& ItemTag() const { return m_itemTag; }
    QDomElement FirstItem() const;
    QDomElement ItemElement(int index) const;
    // A new empty item after the last child of the collection element.
    QDomElement AppendItem() const;
    // A new empty item before the item at index; index == Count() appends.
    QDomElement InsertItem(int index) const;
    // Detaches the item if it belongs to this collection; the caller's reference stays readable.
    void RemoveItem(const QDomElement& item) const;

private:
    QString m_itemTag;
};
