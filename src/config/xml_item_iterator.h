#pragma once

#include <QDomElement>
#include <QString>

#include <cstddef>
#include <iterator>
#include <type_traits>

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
    TXMLItemIterator(const QDomElement& item, const QString& itemTag)
        : m_item(item)
        , m_itemTag(itemTag)
    { }

    Value operator*() const
    {
        if constexpr (std::is_same_v<Value, QString>) {
            return m_item.text();
        } else {
            return Value(m_item);
        }
    }

    TXMLItemIterator& operator++()
    {
        m_item = m_item.nextSiblingElement(m_itemTag);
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
    QDomElement m_item;
    QString m_itemTag;
};
