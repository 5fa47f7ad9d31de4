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
};

// In a UTF-8 document (no other byte-order mark, no other declared encoding): bytes that are not UTF-8, characters
// XML 1.0 cannot hold, and references to undefined entities or to characters XML cannot hold. Comments, CDATA
// sections and processing instructions are passed over for references. Other encodings give no fault here.
TTextScan ScanText(const QByteArray& bytes);

// After parsing: exactly one top-level element and no text beside it.
std::optional<TXmlFault> FindStructureFault(const pugi::xml_document& document);

// "line L, column C" of a byte offset, counting characters from 1.
QString LineAndColumn(const QByteArray& bytes, qsizetype offset);
