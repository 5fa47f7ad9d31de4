#pragma once

#include <QByteArray>
#include <QString>

// iCalendar content lines (RFC 5545 section 3.1): folded so that no line is longer than 75 octets, each
// continuation starting with one space, never inside a UTF-8 sequence; every line ends with CRLF.
QByteArray FoldedIcsLine(const QByteArray& line);

// A TEXT value (RFC 5545 section 3.3.11): backslash, semicolon and comma escaped, a line break as \n.
QByteArray EscapedIcsText(const QString& text);
