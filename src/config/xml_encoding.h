#pragma once

#include "config/xml_load_checks.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A document's bytes as UTF-8, whatever encoding they came in, so that every check and the parser see one form.
struct TUtf8Document
{
    QByteArray text; // UTF-8, or the bytes as they came when they claim to be UTF-8 (the text checks come later)
    // Where text stops holding what the encoding allows, or the XML declaration is not well-formed; an offset
    // into text.
    std::optional<TXmlFault> fault;
    std::optional<QString> unknownEncoding; // the declared encoding when it is not a known one; text is then empty
};

// The encoding is told by a byte-order mark, else by the zero bytes that UTF-16 and UTF-32 put around the first
// character, else by the encoding of the XML declaration at the very start (UTF-8 when there is none). Known are
// UTF-8, UTF-16, UTF-32, ISO-8859-1 (also "latin1"), windows-1252 and US-ASCII, in any letter case. Text that
// claims to be UTF-8 is passed on as it is; other text is converted, and a UTF-16 or UTF-32 byte-order mark
// dropped.
TUtf8Document ToUtf8Document(QByteArray bytes);
