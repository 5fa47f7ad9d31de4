#pragma once

#include "config/xml_item_iterator.h"
#include "config/xml_item_list.h"

// A list of texts, one per Name element, such as program names.
class TXMLNameList : public TXMLItemList
{
public:
    using Iterator = TXMLItemIterator<QString>;

    explicit TXMLNameList(TElement element = nullptr);

    QString Items(int index) const;
    // Appends a Name element holding the text.
    void Add(const QString& name) const;
    // Inserts a Name element holding the text before the item at index; index == Count() appends.
    void Insert(int index, const QString& name) const;

    Iterator begin() const { return Iterator(FirstItem(), ItemTag()); }
    Iterator end() const { return Iterator(nullptr, ItemTag()); }
};

// Programs whose running makes an automatic project count.
class TXMLProgramsRunningType : public TXMLNameList
{
public:
    using TXMLNameList::TXMLNameList;
};

// The second list of program names edited with a project.
class TXMLProgramsNotRunningType : public TXMLNameList
{
public:
    using TXMLNameList::TXMLNameList;
};
