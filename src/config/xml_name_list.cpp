/*
 * Binds the item list to Name elements, reading and writing each item's text through XmlTree, so
 * added names pass ReplaceText's character filter.
 */
#include "config/xml_name_list.h"

#include "config/xml_tree.h"

TXMLNameList::TXMLNameList(TElement element)
    : TXMLItemList(element, "Name")
{ }

QString TXMLNameList::Items(int index) const
{
    return XmlItemText(ItemElement(index));
}

void TXMLNameList::Add(const QString& name) const
{
    XmlTree::ReplaceText(XmlTree::Node(AppendItem()), name);
}

void TXMLNameList::Insert(int index, const QString& name) const
{
    XmlTree::ReplaceText(XmlTree::Node(InsertItem(index)), name);
}
