#pragma once

#include "config/xml_node.h"

#include <QString>

#include <cstddef>
#include <iterator>
#include <type_traits>

// Steps of the item walk, kept out of the header so that it does not see the tree's library.
TXMLNode::TElement NextXmlItem(TXMLNode::TElement item, const char* itemTag);
QString XmlItemText(TXMLNode::TElement item);

// Walks the item elements of a collection in document order, skipping children with other names. Yields the item's
// record, or its text when Value is QString. Changing the collection while iterating invalidates the iterator.
template <typename Value> class TXMLItemIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    TXMLItemIterator() = default;
    TXMLItemIterator(TXMLNode::TElement item, const char* itemTag)
        : m_item(item)
        , m_itemTag(itemTag)
    { }

    Value operator*() const
    {
        if constexpr (std::is_same_v<Value, QString>) {
            return XmlItemText(m_item);
        } else {
            return Value(m_item);
        }
    }

    TXMLItemIterator& operator++()
    {
        m_item = NextXmlItem(m_item, m_itemTag);
        return *this;
    }

    TXMLItemIterator operator++(int)
    {
        TXMLItemIterator previous = *this;
        ++*this;
        return previous;
    }

    bool operator==(const TXMLItemIterator& other) const { return m_item == other.m_item; }

private:
    TXMLNode::TElement m_item = nullptr;
    const char* m_itemTag = nullptr;
};
