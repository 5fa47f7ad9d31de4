#pragma once

#include <QString>

#include <cstdint>

namespace pugi {
struct xml_node_struct;
}

// A reference to one element of the configuration document. Copies refer to the same element, so a record handed
// out by a collection sees every later change of the tree. A record must not outlive its document. Accessors are
// const because they do not change the reference; setters and lookups of missing children change the shared tree.
class TXMLNode
{
public:
    // The tree's element, opaque outside the document's own code; null makes an empty reference.
    using TElement = pugi::xml_node_struct*;

    explicit TXMLNode(TElement element = nullptr);

    bool IsNull() const { return m_element == nullptr; }

    // True while the element is still attached under the document's root; false for a deleted item.
    bool BelongsToDocument() const;

    bool operator==(const TXMLNode& other) const { return m_element == other.m_element; }

    // The revision of the root's element that holds this one (its section, such as Alarm): equal readings mean
    // that nothing under that element changed in between (see TConfigDocument::Revision). 0 for a deleted item.
    std::uint64_t SectionRevision() const;

    // Moves with every change of any document's content in this process and with every new document; while it
    // stays, no revision has moved. Costs nothing to read, where a revision looks its section up in the tree.
    static std::uint64_t ChangeStamp();

protected:
    TElement Element() const { return m_element; }
    static TElement ElementOf(const TXMLNode& node) { return node.m_element; }

    // The first child element with that name. A missing child is created empty and appended as the last child, on
    // reading as well as on writing, so the next save writes it.
    TElement ChildElement(const char* name) const;

    // A missing text leaf reads as the empty text.
    QString GetText(const char* name) const;
    void SetText(const char* name, const QString& value) const;

    // Integers and flags; an empty or non-numeric leaf throws EConfigReadError.
    int GetInteger(const char* name) const;
    void SetInteger(const char* name, int value) const;

    // Days since 30 December 1899; an empty or non-numeric leaf throws EConfigReadError.
    double GetDateTime(const char* name) const;
    void SetDateTime(const char* name, double days) const;

private:
    TElement m_element;
};
