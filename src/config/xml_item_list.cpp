#include "config/xml_item_list.h"

#include <QDomDocument>

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void ThrowIndexOutOfRange(int index, int count)
{
    throw std::out_of_range(
        "Item index " + std::to_string(index) + " is out of range (count " + std::to_string(count) + ")");
}

} // namespace

TXMLItemList::TXMLItemList(const QDomElement& element, const QString& itemTag)
    : TXMLNode(element)
    , m_itemTag(itemTag)
{ }

int TXMLItemList::Count() const
{
    int count = 0;
    for (QDomElement item = FirstItem(); !item.isNull(); item = item.nextSiblingElement(m_itemTag)) {
        ++count;
    }
    return count;
}

void TXMLItemList::Delete(int index) const
{
    RemoveItem(ItemElement(index));
}

void TXMLItemList::Clear() const
{
    QDomElement collection = Element();
    QDomElement item = FirstItem();
    while (!item.isNull()) {
        const QDomElement next = item.nextSiblingElement(m_itemTag);
        collection.removeChild(item);
        item = next;
    }
}

QDomElement TXMLItemList::FirstItem() const
{
    return Element().firstChildElement(m_itemTag);
}

QDomElement TXMLItemList::ItemElement(int index) const
{
    if (index >= 0) {
        int position = 0;
        for (QDomElement item = FirstItem(); !item.isNull(); item = item.nextSiblingElement(m_itemTag)) {
            if (position++ == index) {
                return item;
            }
        }
    }
    ThrowIndexOutOfRange(index, Count());
}

QDomElement TXMLItemList::AppendItem() const
{
    QDomElement collection = Element();
    QDomElement item = collection.ownerDocument().createElement(m_itemTag);
    collection.appendChild(item);
    return item;
}

QDomElement TXMLItemList::InsertItem(int index) const
{
    const int count = Count();
    if (index < 0 || index > count) {
        ThrowIndexOutOfRange(index, count);
    }
    if (index == count) {
        return AppendItem();
    }
    QDomElement collection = Element();
    QDomElement item = collection.ownerDocument().createElement(m_itemTag);
    collection.insertBefore(item, ItemElement(index));
    return item;
}

void TXMLItemList::RemoveItem(const QDomElement& item) const
{
    if (!item.isNull() && item.parentNode() == Element() && item.tagName() == m_itemTag) {
        QDomElement collection = Element();
        collection.removeChild(item);
    }
}
