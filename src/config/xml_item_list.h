#pragma once

#include "config/xml_node.h"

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
    // itemTag: a name that lives as long as the program, such as a string literal.
    TXMLItemList(TElement element, const char* itemTag);

    const char* ItemTag() const { return m_itemTag; }
    TElement FirstItem() const;
    TElement ItemElement(int index) const;
    // A new empty item after the last child of the collection element.
    TElement AppendItem() const;
    // A new empty item before the item at index; index == Count() appends.
    TElement InsertItem(int index) const;
    // Detaches the item if it belongs to this collection; the caller's reference stays readable.
    void RemoveItem(TElement item) const;

private:
    const char* m_itemTag;
};
