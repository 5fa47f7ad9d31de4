#include "config/xml_name_list.h"

TXMLNameList::TXMLNameList(const QDomElement& element)
    : TXMLItemList(element, QStringLiteral("Name"))
{ }

QString TXMLNameList::Items(int index) const
{
    return ItemElement(index).text();
}

QDomElement TXMLNameList::Add(const QString& name) const
{
    QDomElement item = AppendItem();
    ReplaceElementText(item, name);
    return item;
}

QDomElement TXMLNameList::Insert(int index, const QString& name) const
{
    QDomElement item = InsertItem(index);
    ReplaceElementText(item, name);
    return item;
}
