/*
 * Implements the item collection on the pugixml tree. Every lookup walks the collection element's
 * children from the first one and keeps only elements named by the item tag, so Count, ItemElement
 * and InsertItem each cost a pass over the children. New items come from NewItem. Removed items
 * are moved into a hidden top-level element, not destroyed, so handles to them stay readable until
 * the document goes. Both paths call XmlTree::CountChange so that revisions move.
 */
#include "config/xml_item_list.h"

#include "config/xml_tree.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Builds the message from both numbers: index 5 with 3 items gives "Item index 5 is out of range
// (count 3)".
[[noreturn]] void ThrowIndexOutOfRange(int index, int count)
{
    throw std::out_of_range(
        "Item index " + std::to_string(index) + " is out of range (count " + std::to_string(count) + ")");
}

// Removed items move here, a second top-level element that is never written: records that still refer to them
// stay readable, and the document frees them when it ends.
pugi::xml_node RemovedItems(pugi::xml_node anyNode)
{
    static constexpr char Name[] = "zentrova-removed";
    pugi::xml_node top = anyNode.root();
    // Reuses the removal element only when it is the last top-level node; otherwise a new one is
    // appended and becomes the last.
    pugi::xml_node last = top.last_child();
    // The document's own root comes first, so a last top-level element of this name is never the root.
    if (last != top.first_child() && last.type() == pugi::node_element && std::strcmp(last.name(), Name) == 0) {
        return last;
    }
    pugi::xml_node removed = top.append_child(pugi::node_element);
    removed.set_name(Name);
    return removed;
}

bool IsItem(pugi::xml_node node, const char* itemTag)
{
    // Comments, text and elements of other names are never items; the name must match exactly,
    // case included.
    return node.type() == pugi::node_element && std::strcmp(node.name(), itemTag) == 0;
}

pugi::xml_node FirstItemOf(pugi::xml_node collection, const char* itemTag)
{
    pugi::xml_node item = collection.first_child();
    while (item && !IsItem(item, itemTag)) {
        item = item.next_sibling();
    }
    return item;
}

pugi::xml_node NextItemOf(pugi::xml_node item, const char* itemTag)
{
    // Steps before testing, so the passed item itself is never returned; a null result marks the
    // end.
    do {
        item = item.next_sibling();
    } while (item && !IsItem(item, itemTag));
    return item;
}

pugi::xml_node NewItem(pugi::xml_node collection, const char* itemTag, pugi::xml_node before)
{
    // A null before appends after the last child of any kind; otherwise the item lands directly
    // before that node.
    pugi::xml_node item = before ? collection.insert_child_before(pugi::node_element, before)
                                 : collection.append_child(pugi::node_element);
    item.set_name(itemTag);
    XmlTree::CountChange(item);
    return item;
}

} // namespace

TXMLNode::TElement NextXmlItem(TXMLNode::TElement item, const char* itemTag)
{
    return NextItemOf(XmlTree::Node(item), itemTag).internal_object();
}

QString XmlItemText(TXMLNode::TElement item)
{
    return XmlTree::TextOf(XmlTree::Node(item));
}

TXMLItemList::TXMLItemList(TElement element, const char* itemTag)
    : TXMLNode(element)
    , m_itemTag(itemTag)
{ }

int TXMLItemList::Count() const
{
    int count = 0;
    for (pugi::xml_node item = FirstItemOf(XmlTree::Node(Element()), m_itemTag); item;
         item = NextItemOf(item, m_itemTag)) {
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
    pugi::xml_node item = FirstItemOf(XmlTree::Node(Element()), m_itemTag);
    while (item) {
        // The next item is taken before the move, because RemoveItem detaches the current one and
        // its siblings are then read under the removal element.
        const pugi::xml_node next = NextItemOf(item, m_itemTag);
        RemoveItem(item.internal_object());
        item = next;
    }
}

TXMLNode::TElement TXMLItemList::FirstItem() const
{
    return FirstItemOf(XmlTree::Node(Element()), m_itemTag).internal_object();
}

TXMLNode::TElement TXMLItemList::ItemElement(int index) const
{
    // A negative index skips the walk, and running off the end falls through too; both throw with
    // the current count.
    if (index >= 0) {
        int position = 0;
        for (pugi::xml_node item = FirstItemOf(XmlTree::Node(Element()), m_itemTag); item;
             item = NextItemOf(item, m_itemTag)) {
            if (position++ == index) {
                return item.internal_object();
            }
        }
    }
    ThrowIndexOutOfRange(index, Count());
}

TXMLNode::TElement TXMLItemList::AppendItem() const
{
    const pugi::xml_node collection = XmlTree::Node(Element());
    // A null collection reference yields a null item instead of throwing.
    return collection ? NewItem(collection, m_itemTag, {}).internal_object() : nullptr;
}

TXMLNode::TElement TXMLItemList::InsertItem(int index) const
{
    const int count = Count();
    // Unlike ItemElement, index == count is allowed here: with 2 items, index 2 appends and index
    // 3 throws.
    if (index < 0 || index > count) {
        ThrowIndexOutOfRange(index, count);
    }
    if (index == count) {
        return AppendItem();
    }
    // Walks the children twice: once for Count and once to find the item that the new one goes
    // before.
    return NewItem(XmlTree::Node(Element()), m_itemTag, XmlTree::Node(ItemElement(index))).internal_object();
}

void TXMLItemList::RemoveItem(TElement element) const
{
    const pugi::xml_node item = XmlTree::Node(element);
    // Items of another collection, of another name, or already removed (their parent is then the
    // removal element) are left alone, so removing the same item twice does nothing.
    if (item && item.parent() == XmlTree::Node(Element()) && IsItem(item, m_itemTag)) {
        XmlTree::CountChange(item); // while it is still in the content
        // Moves the node with its whole subtree, so handles to it and to its descendants stay
        // readable.
        RemovedItems(item).append_move(item);
    }
}
