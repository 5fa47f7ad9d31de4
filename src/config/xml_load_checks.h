#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <pugixml.hpp>

// What the parser itself lets through but the document format forbids. A fault names the byte offset in the
// input where it was found and says what is wrong.
struct TXmlFault
{
    qsizetype offset = 0;
    QString reason;
};

struct TTextScan
{
    std::optional<TXmlFault> fault;
    // The text may hold white space beyond ASCII (no-break space, em space, ...).
    bool unicodeSpace = true;
    // A character reference stands where the scan saw markup (a tag, comment, CDATA section or instruction). The
    // parser may disagree, inside a DOCTYPE: FindDecodedCharacterFault then looks at what it decoded.
    bool uncheckedReferences = false;
};

// In a document as UTF-8 (ToUtf8Document gives every encoding in this form; a leading byte-order mark is passed
// over): bytes that are not UTF-8, characters XML 1.0 cannot hold, and references to undefined entities or to
// characters XML cannot hold. References count in text and in attribute values, where '<' is plain text;
// comments, CDATA sections and processing instructions are passed over for them.
TTextScan ScanText(const QByteArray& bytes);

// After parsing: a text or attribute value of the root element's tree that holds a character XML 1.0 cannot hold,
// which only a character reference that the scan did not check can have put there. The offset is where the node
// starts.
std::optional<TXmlFault> FindDecodedCharacterFault(const pugi::xml_document& document);

// After parsing: exactly one top-level element and no text beside it.
std::optional<TXmlFault> FindStructureFault(const pugi::xml_document& document);

// "line L, column C" of a byte offset, counting characters from 1.
QString LineAndColumn(const QByteArray& bytes, qsizetype offset);
