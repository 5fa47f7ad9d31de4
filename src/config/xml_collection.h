#pragma once

#include "config/xml_item_iterator.h"
#include "config/xml_item_list.h"

// A collection of records of type Item, each held in an element named by the collection's item tag. Items are
// references into the tree: a record taken from the collection stays usable while the collection changes, and a
// deleted one stays readable but no longer belongs to the document.
template <typename Item> class TXMLCollection : public TXMLItemList
{
public:
    using Iterator = TXMLItemIterator<Item>;

    Item Items(int index) const { return Item(ItemElement(index)); }
    Item Add() const { return Item(AppendItem()); }
    Item Insert(int index) const { return Item(InsertItem(index)); }
    // An item that does not belong to this collection is left alone.
    void Remove(const Item& item) const { RemoveItem(ElementOf(item)); }

    // Range-for walks the items once, without looking each index up from the start.
    Iterator begin() const { return Iterator(FirstItem(), ItemTag()); }
    Iterator end() const { return Iterator(nullptr, ItemTag()); }

protected:
    TXMLCollection(TElement element, const char* itemTag)
        : TXMLItemList(element, itemTag)
    { }
};
