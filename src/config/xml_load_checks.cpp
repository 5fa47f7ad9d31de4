/*
 * Checks an input document for what the XML format forbids but pugixml accepts, in two stages.
 * Before parsing, ScanText runs over the raw UTF-8 bytes with a small state machine of sections.
 * It skips runs of ordinary bytes through per-section stop tables and inspects only multi-byte
 * characters, control bytes, references and markup boundaries. After parsing, FindStructureFault
 * checks the top level. FindDecodedCharacterFault covers references the scan flagged as
 * uncheckedReferences. LineAndColumn turns a fault's byte offset into a position for messages.
 */
#include "config/xml_load_checks.h"

#include "config/xml_tree.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

bool StartsWith(const QByteArray& bytes, qsizetype at, const char* text)
{
    // False when the text would run past the end of bytes, so callers can probe near the end
    // without their own bounds checks.
    const auto length = static_cast<qsizetype>(std::strlen(text));
    return at + length <= bytes.size() && std::memcmp(bytes.constData() + at, text, static_cast<size_t>(length)) == 0;
}

// The length of a UTF-8 sequence at at and its code point; 0 when the bytes there are not UTF-8.
int DecodeUtf8(const QByteArray& bytes, qsizetype at, char32_t& c)
{
    // Callers pass only an at below the size and a byte of 0x80 or more; the lead byte sets the
    // length, the payload mask and the smallest code point that length may encode.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int length = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 are not leads because they could only encode code points below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is not UTF-8.
    if (at + length > bytes.size()) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        // Each continuation byte must be 10xxxxxx and adds six bits: for E2 82 AC, c goes 0x2,
        // 0x82, 0x20AC, which is at least 0x800, so the length is 3.
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (next & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    // Rejects overlong forms (below minimum), values past 0x10FFFF and UTF-16 surrogates.
    return c < minimum || c > 0x10FFFF || surrogate ? 0 : length;
}

// The length of a valid reference starting at the '&' at at, or 0.
qsizetype ReferenceLength(const QByteArray& bytes, qsizetype at)
{
    // The ';' must come within 12 bytes of the '&'; a longer name, or no ';' before the end,
    // fails. Only the five predefined entity names pass as named references.
    const qsizetype end = bytes.indexOf(';', at);
    if (end < 0 || end - at > 12) {
        return 0;
    }
    const QByteArray name = bytes.mid(at + 1, end - at - 1);
    if (name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot") {
        return end - at + 1;
    }
    if (!name.startsWith('#')) {
        return 0;
    }
    // Only a lowercase x marks hex, so "&#X41;" fails at the X as a non-digit.
    const bool hex = name.size() > 1 && name[1] == 'x';
    const qsizetype first = hex ? 2 : 1;
    // An empty number such as "&#;" or "&#x;" fails.
    if (first >= name.size()) {
        return 0;
    }
    char32_t code = 0;
    for (qsizetype i = first; i < name.size(); ++i) {
        const char d = name[i];
        int value = -1;
        if (d >= '0' && d <= '9') {
            value = d - '0';
        } else if (hex && d >= 'a' && d <= 'f') {
            value = d - 'a' + 10;
        } else if (hex && d >= 'A' && d <= 'F') {
            value = d - 'A' + 10;
        }
        if (value < 0) {
            return 0;
        }
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
        // Tested after each digit, so a run of digits cannot overflow char32_t.
        if (code > 0x10FFFF) {
            return 0;
        }
    }
    // For "&#x41;", code goes 0x4 then 0x41, and the length returned is end - at + 1 = 6 when
    // IsXmlCharacter accepts it.
    return XmlTree::IsXmlCharacter(code) ? end - at + 1 : 0;
}

// Bytes that the scan must stop at, by where it stands: control characters and every byte of a multi-byte
// character everywhere; in text the start of a tag or reference, in a tag a quote, its end or an ampersand, in an
// attribute value a reference or a quote.
constexpr std::array<bool, 256> StopTable(const char* stops)
{
    // Built at compile time: bytes from 0x80 up, and control bytes other than tab, LF and CR, stop
    // every table, so the bulk loop never passes over a multi-byte character or a forbidden byte.
    std::array<bool, 256> table {};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)]
            = byte >= 0x80 || (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r');
    }
    for (const char* stop = stops; *stop; ++stop) {
        table[static_cast<unsigned char>(*stop)] = true;
    }
    return table;
}

constexpr std::array<bool, 256> ContentStops = StopTable("<&");
constexpr std::array<bool, 256> TagStops = StopTable("\"'>&");
constexpr std::array<bool, 256> ValueStops = StopTable("\"'&");

// Where the scan stands, as the parser would see it: references count in text and in attribute values only.
enum class Section
{
    Content, // text between tags
    Tag, // inside "<...>" of an element or a declaration
    AttributeValue, // inside quotes within a tag, where '<' is plain text and references count
    // The last three sections have no stop table, so the scan moves one byte at a time there,
    // looking for the closing sequence.
    Comment,
    CData,
    Instruction,
};

} // namespace

TTextScan ScanText(const QByteArray& bytes)
{
    TTextScan scan;
    // Starts false, unlike the struct default of true, and is set once a non-ASCII space or a
    // character reference is seen.
    scan.unicodeSpace = false;
    Section section = Section::Content;
    char quote = 0; // of the attribute value the scan is in
    // A UTF-8 byte-order mark at the very start is skipped.
    qsizetype at = StartsWith(bytes, 0, "\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype size = bytes.size();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    while (at < size) {
        // Text, tags and values in bulk: most of a document needs no closer look.
        const std::array<bool, 256>* stops = section == Section::Content ? &ContentStops
            : section == Section::Tag                                    ? &TagStops
            : section == Section::AttributeValue                         ? &ValueStops
                                                                         : nullptr;
        // With no stop table, every byte goes to the checks below.
        if (stops) {
            while (at < size && !(*stops)[data[at]]) {
                ++at;
            }
            // Ending inside any section is not reported here; unclosed markup is left to the
            // parser.
            if (at == size) {
                break;
            }
        }
        const unsigned char byte = data[at];
        if (byte >= 0x80) {
            char32_t c = 0;
            const int length = DecodeUtf8(bytes, at, c);
            if (length == 0) {
                scan.fault = TXmlFault { at, QStringLiteral("the text is not UTF-8") };
                return scan;
            }
            if (!XmlTree::IsXmlCharacter(c)) {
                scan.fault = TXmlFault { at, QStringLiteral("a character that XML cannot hold") };
                return scan;
            }
            // Any non-ASCII character that Qt counts as a space sets the flag.
            scan.unicodeSpace = scan.unicodeSpace || QChar::isSpace(c);
            at += length;
            continue;
        }
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            scan.fault = TXmlFault { at, QStringLiteral("a control character that XML cannot hold") };
            return scan;
        }
        // Outside text and attribute values the parser does not treat '&' as a reference, so it is
        // not checked here.
        if (byte == '&' && (section == Section::Content || section == Section::AttributeValue)) {
            const qsizetype length = ReferenceLength(bytes, at);
            if (length == 0) {
                scan.fault = TXmlFault { at, QStringLiteral("an undefined entity or a malformed reference") };
                return scan;
            }
            // A character reference may stand for any space; the parser decodes it.
            scan.unicodeSpace = scan.unicodeSpace || bytes[at + 1] == '#';
            // Skips the whole reference, ';' included.
            at += length;
            continue;
        }
        // An "&#" inside a tag, comment, CDATA section or instruction is not checked; the flag
        // tells the caller to examine the decoded values after parsing.
        if (byte == '&' && at + 1 < size && data[at + 1] == '#') {
            scan.uncheckedReferences = true; // where the parser may see text that the scan took for markup
        }
        qsizetype step = 1;
        switch (section) {
        case Section::Content:
            // A '<' in text opens markup. The step jumps over the whole opener so that "<!--" is
            // not read again as a tag. Any other '<' moves one byte into Tag, which also covers
            // end tags and declarations.
            if (byte == '<') {
                if (StartsWith(bytes, at, "<!--")) {
                    section = Section::Comment;
                    step = 4;
                } else if (StartsWith(bytes, at, "<![CDATA[")) {
                    section = Section::CData;
                    step = 9;
                } else if (StartsWith(bytes, at, "<?")) {
                    section = Section::Instruction;
                    step = 2;
                } else {
                    section = Section::Tag;
                }
            }
            break;
        case Section::Tag:
            // Only the opening quote closes the value, so a value opened by ' may hold ", and the
            // reverse.
            if (byte == '"' || byte == '\'') {
                section = Section::AttributeValue;
                quote = static_cast<char>(byte);
            } else if (byte == '>') {
                section = Section::Content;
            }
            break;
        case Section::AttributeValue:
            // '&' and forbidden bytes were handled above; any other stop byte is plain text unless
            // it is the opening quote.
            section = byte == static_cast<unsigned char>(quote) ? Section::Tag : section;
            break;
        case Section::Comment:
            // The step skips the whole closing sequence, so the next byte is read in Content.
            if (StartsWith(bytes, at, "-->")) {
                section = Section::Content;
                step = 3;
            }
            break;
        case Section::CData:
            if (StartsWith(bytes, at, "]]>")) {
                section = Section::Content;
                step = 3;
            }
            break;
        case Section::Instruction:
            if (StartsWith(bytes, at, "?>")) {
                section = Section::Content;
                step = 2;
            }
            break;
        }
        at += step;
    }
    // No fault found: fault stays empty and the flags report what was seen.
    return scan;
}

namespace {

bool HoldsOnlyXmlCharacters(const char* text)
{
    const auto length = static_cast<qsizetype>(std::strlen(text));
    // Wraps the text without copying, only so that DecodeUtf8 can read it; text must outlive
    // bytes.
    const QByteArray bytes = QByteArray::fromRawData(text, length);
    for (qsizetype at = 0; at < length;) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // Applies the same rules as ScanText to decoded values: ASCII control bytes other than
        // tab, LF and CR fail.
        if (byte < 0x80) {
            if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
                return false;
            }
            ++at;
            continue;
        }
        char32_t c = 0;
        const int sequence = DecodeUtf8(bytes, at, c);
        if (sequence == 0 || !XmlTree::IsXmlCharacter(c)) {
            return false;
        }
        at += sequence;
    }
    return true;
}

} // namespace

std::optional<TXmlFault> FindDecodedCharacterFault(const pugi::xml_document& document)
{
    // Walks only the root element's subtree, depth first and without recursion; nodes beside the
    // root are not checked.
    const pugi::xml_node root = document.document_element();
    pugi::xml_node node = root;
    while (node) {
        // Checks the node's own value first, then its attribute values while all so far have
        // passed.
        bool held = HoldsOnlyXmlCharacters(node.value());
        for (pugi::xml_attribute attribute = node.first_attribute(); held && attribute;
             attribute = attribute.next_attribute()) {
            held = HoldsOnlyXmlCharacters(attribute.value());
        }
        if (!held) {
            // The offset is where the node starts in the parsed input, not where the bad character
            // stands.
            return TXmlFault { static_cast<qsizetype>(node.offset_debug()),
                QStringLiteral("a reference to a character that XML cannot hold") };
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until an ancestor with a next sibling is found; reaching the root ends the walk,
        // so the root's siblings are never visited.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
        }
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
    return std::nullopt;
}

std::optional<TXmlFault> FindStructureFault(const pugi::xml_document& document)
{
    int elements = 0;
    // Looks only at the document's direct children; comments, declarations and instructions beside
    // the root pass.
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        const auto offset = static_cast<qsizetype>(node.offset_debug());
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            return TXmlFault { offset, QStringLiteral("text outside the root element") };
        }
        // The second element is reported at its own offset.
        if (node.type() == pugi::node_element && ++elements > 1) {
            return TXmlFault { offset, QStringLiteral("a second root element") };
        }
    }
    if (elements == 0) {
        // Offset 0, as there is no node to point at.
        return TXmlFault { 0, QStringLiteral("there is no root element") };
    }
    return std::nullopt;
}

QString LineAndColumn(const QByteArray& bytes, qsizetype offset)
{
    // An offset outside the input is clamped, so a negative or too large one still yields a
    // position.
    offset = std::clamp<qsizetype>(offset, 0, bytes.size());
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}
