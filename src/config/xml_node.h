#pragma once

#include <QDomElement>
#include <QString>

// A reference to one element of the configuration document. Copies refer to the same element, so a record handed
// out by a collection sees every later change of the tree. A record must not outlive its document. Accessors are
// const because they do not change the reference; setters and lookups of missing children change the shared tree.
class TXMLNode
{
public:
    explicit TXMLNode(const QDomElement& element = QDomElement());

    QDomElement Element() const { return m_element; }
    bool IsNull() const { return m_element.isNull(); }

    // True while the element is still attached under the document's root; false for a deleted item.
    bool BelongsToDocument() const;

    bool operator==(const TXMLNode& other) const { return m_element == other.m_element; }

protected:
    // The first child element with that name. A missing child is created empty and appended as the last child, on
    // reading as well as on writing, so the next save writes it.
    QDomElement ChildElement(const QString& name) const;

    // A missing text leaf reads as the empty text.
    QString GetText(const QString& name) const;
    void SetText(const QString& name, const QString& value) const;

    // Integers and flags; an empty or non-numeric leaf throws EConfigReadError.
    int GetInteger(const QString& name) const;
    void SetInteger(const QString& name, int value) const;

    // Days since 30 December 1899; an empty or non-numeric leaf throws EConfigReadError.
    double GetDateTime(const QString& name) const;
    void SetDateTime(const QString& name, double days) const;

private:
    QDomElement m_element;
};

// Replaces all content of the element with one text node. Characters that XML 1.0 cannot hold (most control
// characters, unpaired surrogates, U+FFFE and U+FFFF) are dropped, so the written document always loads again.
void ReplaceElementText(QDomElement& element, const QString& value);
