/*
 * Prepares iCalendar text. EscapedIcsText makes a TEXT value, and FoldedIcsLine splits a finished
 * content line into physical lines. Escaping has to come first, because it lengthens the text and
 * the fold counts the octets of the result.
 */
#include "reports/ics_text.h"

namespace {

constexpr qsizetype MaxOctets = 75;

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

QByteArray FoldedIcsLine(const QByteArray& line)
{
    QByteArray folded;
    // Room for the CRLF and space that each fold adds.
    folded.reserve(line.size() + line.size() / 70 * 3 + 2);
    qsizetype from = 0;
    qsizetype room = MaxOctets; // the first line has 75 octets, each continuation 74 after its space
    // For example, a line of 200 octets gives a first piece of 75 octets, then one of 74, then the
    // remaining 51.
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        // The loop condition keeps cut inside the line. Backing up while the byte continues a
        // UTF-8 sequence makes the cut land on a lead byte.
        while (cut > from && IsContinuationByte(line[cut])) {
            --cut; // keep a character whole on the next line
        }
        folded.append(line.constData() + from, cut - from);
        folded.append("\r\n ");
        from = cut;
        room = MaxOctets - 1;
    }
    folded.append(line.constData() + from, line.size() - from);
    folded.append("\r\n");
    return folded;
}

QByteArray EscapedIcsText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray escaped;
    escaped.reserve(utf8.size() + 8);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\':
            escaped.append("\\\\");
            break;
        case ';':
            escaped.append("\\;");
            break;
        case ',':
            escaped.append("\\,");
            break;
        case '\r':
            // A lone CR also becomes \n.
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') {
                ++i; // CRLF is one line break
            }
            escaped.append("\\n");
            break;
        case '\n':
            escaped.append("\\n");
            break;
        default:
            // other control characters are not allowed in TEXT
            if ((static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) || c == '\t') {
                escaped.append(c);
            }
        }
    }
    return escaped;
}
