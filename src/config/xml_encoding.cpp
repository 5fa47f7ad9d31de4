/*
 * Turns a document's raw bytes into UTF-8 before any text check or parsing. ToUtf8Document first
 * asks MarkedEncoding for a byte-order mark or a zero-byte pattern. Failing that, ReadDeclaration
 * scans an ASCII-compatible XML declaration and NamedEncoding maps its encoding name. The chosen
 * converter (FromUtf16, FromUtf32 or FromSingleBytes) builds UTF-8 with AppendUtf8. On bad input
 * Failed returns the text converted so far with a fault at its end, while UTF-8 input passes on as
 * it came.
 */
#include "config/xml_encoding.h"

#include <array>
#include <cstring>

namespace {

enum class TEncoding
{
    Utf8,
    Utf16Le,
    Utf16Be,
    Utf32Le,
    Utf32Be,
    Latin1,
    Windows1252,
    Ascii,
};

// False when fewer than strlen(text) bytes remain from at, so short input is never read past its
// end.
bool StartsWith(const QByteArray& bytes, qsizetype at, const char* text)
{
    const auto length = static_cast<qsizetype>(std::strlen(text));
    return at + length <= bytes.size() && std::memcmp(bytes.constData() + at, text, static_cast<size_t>(length)) == 0;
}

unsigned char ByteAt(const QByteArray& bytes, qsizetype at)
{
    // Past the end it gives 0, so checks on short input see zero bytes instead of reading out of
    // range.
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

struct TMark
{
    TEncoding encoding;
    qsizetype length; // of the byte-order mark; 0 when the zero bytes told
};

// The encoding that the first bytes show, if they show one.
std::optional<TMark> MarkedEncoding(const QByteArray& bytes)
{
    if (StartsWith(bytes, 0, "\xEF\xBB\xBF")) {
        return TMark { TEncoding::Utf8, 0 }; // kept: the text checks and the parser pass over it
    }
    // FF FE 00 00 is tested before the UTF-16 mark FF FE that it begins with; the size test stops
    // ByteAt's zeros past the end from faking the last two bytes of a two-byte input.
    if (bytes.size() >= 4 && StartsWith(bytes, 0, "\xFF\xFE") && ByteAt(bytes, 2) == 0 && ByteAt(bytes, 3) == 0) {
        return TMark { TEncoding::Utf32Le, 4 };
    }
    // The same reasoning for 00 00 FE FF, whose size test keeps short input from matching.
    if (bytes.size() >= 4 && ByteAt(bytes, 0) == 0 && ByteAt(bytes, 1) == 0 && StartsWith(bytes, 2, "\xFE\xFF")) {
        return TMark { TEncoding::Utf32Be, 4 };
    }
    if (StartsWith(bytes, 0, "\xFF\xFE")) {
        return TMark { TEncoding::Utf16Le, 2 };
    }
    if (StartsWith(bytes, 0, "\xFE\xFF")) {
        return TMark { TEncoding::Utf16Be, 2 };
    }
    // Fewer than two bytes, or two non-zero first bytes such as "<?", fit only an ASCII-compatible
    // encoding.
    if (bytes.size() < 2 || (ByteAt(bytes, 0) != 0 && ByteAt(bytes, 1) != 0)) {
        return std::nullopt;
    }
    // A first character below U+0100 without a mark: its zero bytes tell the width and the order.
    const bool wide = bytes.size() >= 4 && (ByteAt(bytes, 0) == 0) == (ByteAt(bytes, 3) != 0) && ByteAt(bytes, 1) == 0
        && ByteAt(bytes, 2) == 0;
    // UTF-32 puts three zero bytes around an ASCII first character: "<" is 00 00 00 3C big-endian
    // or 3C 00 00 00 little-endian, so the test needs both middle bytes zero and exactly one outer
    // byte zero.
    if (wide) {
        return TMark { ByteAt(bytes, 0) == 0 ? TEncoding::Utf32Be : TEncoding::Utf32Le, 0 };
    }
    // UTF-16 shows exactly one zero byte in the first pair: 00 3C is big-endian, 3C 00
    // little-endian.
    if ((ByteAt(bytes, 0) == 0) != (ByteAt(bytes, 1) == 0)) {
        return TMark { ByteAt(bytes, 0) == 0 ? TEncoding::Utf16Be : TEncoding::Utf16Le, 0 };
    }
    return std::nullopt; // two zero bytes that fit no encoding: the text checks refuse them
}

bool IsDeclarationSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsPseudoAttributeName(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.' || c == ':';
}

struct TDeclaration
{
    std::optional<QByteArray> encoding;
    std::optional<TXmlFault> fault;
};

// The XML declaration at the start of text in an encoding that keeps ASCII as it is: "<?xml", a space, then
// pseudo-attributes name="value" (or 'value') up to "?>". Only the encoding is kept.
TDeclaration ReadDeclaration(const QByteArray& text)
{
    TDeclaration declaration;
    // Only at offset 0 and only with whitespace after "<?xml", so "<?xml-stylesheet" is no
    // declaration and the text is taken as UTF-8.
    if (!StartsWith(text, 0, "<?xml") || !IsDeclarationSpace(ByteAt(text, 5))) {
        return declaration;
    }
    // Records where the scan stopped; the caller tests the fault first, so an encoding read before
    // the fault is ignored.
    const auto broken = [&declaration](qsizetype at) {
        declaration.fault = TXmlFault { at, QStringLiteral("the XML declaration is not well-formed") };
        return declaration;
    };
    qsizetype at = 5;
    for (;;) {
        while (at < text.size() && IsDeclarationSpace(ByteAt(text, at))) {
            ++at;
        }
        // Text that ends before "?>" leaves the name scan below empty, so the declaration is
        // reported broken at the end.
        if (StartsWith(text, at, "?>")) {
            return declaration;
        }
        const qsizetype name = at;
        while (at < text.size() && IsPseudoAttributeName(ByteAt(text, at))) {
            ++at;
        }
        if (at == name) {
            return broken(at);
        }
        const QByteArray attribute = text.mid(name, at - name);
        while (at < text.size() && IsDeclarationSpace(ByteAt(text, at))) {
            ++at;
        }
        // ByteAt gives 0 past the end, so text that stops here is broken too.
        if (ByteAt(text, at) != '=') {
            return broken(at);
        }
        ++at;
        while (at < text.size() && IsDeclarationSpace(ByteAt(text, at))) {
            ++at;
        }
        const char quote = static_cast<char>(ByteAt(text, at));
        // The value runs to the next matching quote, so it may hold the other kind of quote; its
        // characters are not checked.
        const qsizetype end = quote == '"' || quote == '\'' ? text.indexOf(quote, at + 1) : -1;
        if (end < 0) {
            return broken(at);
        }
        // The attribute name is matched exactly in lower case, and a second encoding attribute
        // replaces the first.
        if (attribute == "encoding") {
            declaration.encoding = text.mid(at + 1, end - at - 1);
        }
        at = end + 1;
    }
}

// The encoding a declaration names, in any letter case.
std::optional<TEncoding> NamedEncoding(const QByteArray& name)
{
    // Lower-cased but not trimmed, so a name with blanks around it is unknown.
    const QByteArray lower = name.toLower();
    struct TName
    {
        const char* name;
        TEncoding encoding;
    };
    static constexpr std::array<TName, 17> Names { {
        { "utf-8", TEncoding::Utf8 },
        { "utf8", TEncoding::Utf8 },
        { "utf-16", TEncoding::Utf16Le }, // without a mark or zero bytes these cannot be UTF-16 or UTF-32
        { "utf-16le", TEncoding::Utf16Le },
        { "utf-16be", TEncoding::Utf16Be },
        { "utf-32", TEncoding::Utf32Le },
        { "utf-32le", TEncoding::Utf32Le },
        { "utf-32be", TEncoding::Utf32Be },
        { "iso-8859-1", TEncoding::Latin1 },
        { "iso_8859-1", TEncoding::Latin1 },
        { "iso8859-1", TEncoding::Latin1 },
        { "latin1", TEncoding::Latin1 },
        { "latin-1", TEncoding::Latin1 },
        { "windows-1252", TEncoding::Windows1252 },
        { "cp1252", TEncoding::Windows1252 },
        { "us-ascii", TEncoding::Ascii },
        { "ascii", TEncoding::Ascii },
    } };
    for (const TName& known : Names) {
        if (lower == known.name) {
            return known.encoding;
        }
    }
    return std::nullopt;
}

// Encodes one code point in one to four bytes; U+00E9 becomes C3 A9. The converters below never
// pass a value above U+10FFFF.
void AppendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// windows-1252 at 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char16_t, 32> Windows1252High { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
    0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

TUtf8Document Failed(QByteArray&& converted, const QString& encoding)
{
    // The fault offset is the length of UTF-8 produced so far, not the position in the input
    // bytes, and text keeps that partial conversion.
    const qsizetype at = converted.size();
    return TUtf8Document { std::move(converted), TXmlFault { at, QStringLiteral("the text is not %1").arg(encoding) },
        std::nullopt };
}

TUtf8Document FromSingleBytes(QByteArray bytes, TEncoding encoding)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    // Each byte is one character. Below 0x80 it is copied, US-ASCII fails on any other byte, and
    // windows-1252 maps 0x80..0x9F through its table. Every other byte becomes the code point of
    // the same value.
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80) {
            out += byte;
        } else if (encoding == TEncoding::Ascii) {
            return Failed(std::move(out), QStringLiteral("US-ASCII"));
        } else if (encoding == TEncoding::Windows1252 && c < 0xA0) {
            const char16_t mapped = Windows1252High[c - 0x80];
            // A zero entry is a byte the code page leaves without a character, so conversion stops
            // there.
            if (mapped == 0) {
                return Failed(std::move(out), QStringLiteral("windows-1252"));
            }
            AppendUtf8(out, mapped);
        } else {
            AppendUtf8(out, c);
        }
    }
    return TUtf8Document { std::move(out), {}, std::nullopt };
}

TUtf8Document FromUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian)
{
    QByteArray out;
    out.reserve(bytes.size() / 2 + 16);
    const auto unitAt = [&](qsizetype at) -> char16_t {
        const auto first = ByteAt(bytes, at);
        const auto second = ByteAt(bytes, at + 1);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    // from skips the byte-order mark; after zero-byte detection it is 0, so the first character is
    // kept.
    for (qsizetype at = from; at < bytes.size(); at += 2) {
        // An odd byte left at the end cannot form a unit.
        if (at + 1 >= bytes.size()) {
            return Failed(std::move(out), QStringLiteral("UTF-16"));
        }
        const char16_t unit = unitAt(at);
        // A low surrogate with no high one before it is invalid.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return Failed(std::move(out), QStringLiteral("UTF-16"));
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
            AppendUtf8(out, unit);
            continue;
        }
        // at + 3 < size means both bytes of the next unit exist, otherwise low is 0 and the pair
        // fails. Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const char16_t low = at + 3 < bytes.size() ? unitAt(at + 2) : 0;
        if (low < 0xDC00 || low > 0xDFFF) {
            return Failed(std::move(out), QStringLiteral("UTF-16"));
        }
        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
        // Steps over the low surrogate; the loop's own step moves past the high one.
        at += 2;
    }
    return TUtf8Document { std::move(out), {}, std::nullopt };
}

TUtf8Document FromUtf32(const QByteArray& bytes, qsizetype from, bool bigEndian)
{
    QByteArray out;
    out.reserve(bytes.size() / 4 + 16);
    // from is 4 after a mark and 0 otherwise; a final group of fewer than four bytes fails.
    for (qsizetype at = from; at < bytes.size(); at += 4) {
        if (at + 3 >= bytes.size()) {
            return Failed(std::move(out), QStringLiteral("UTF-32"));
        }
        char32_t c = 0;
        for (int i = 0; i < 4; ++i) {
            // Bytes are folded most significant first, in order for big-endian and reversed for
            // little-endian, so 3C 00 00 00 little-endian gives 0x3C.
            c = c << 8 | ByteAt(bytes, bigEndian ? at + i : at + 3 - i);
        }
        // Values beyond Unicode and surrogate code points have no UTF-8 form.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return Failed(std::move(out), QStringLiteral("UTF-32"));
        }
        AppendUtf8(out, c);
    }
    return TUtf8Document { std::move(out), {}, std::nullopt };
}

} // namespace

TUtf8Document ToUtf8Document(QByteArray bytes)
{
    // A mark or zero-byte pattern wins and the declaration is not read; text marked as UTF-8
    // passes on whole, mark included.
    if (const std::optional<TMark> mark = MarkedEncoding(bytes)) {
        switch (mark->encoding) {
        case TEncoding::Utf16Le:
        case TEncoding::Utf16Be:
            return FromUtf16(bytes, mark->length, mark->encoding == TEncoding::Utf16Be);
        case TEncoding::Utf32Le:
        case TEncoding::Utf32Be:
            return FromUtf32(bytes, mark->length, mark->encoding == TEncoding::Utf32Be);
        default:
            return TUtf8Document { std::move(bytes), {}, std::nullopt };
        }
    }
    // Without a mark the bytes are in an ASCII-compatible form, which ReadDeclaration can scan
    // byte by byte.
    const TDeclaration declaration = ReadDeclaration(bytes);
    if (declaration.fault) {
        return TUtf8Document { std::move(bytes), declaration.fault, std::nullopt };
    }
    // No declaration, or one without an encoding attribute, means UTF-8.
    if (!declaration.encoding) {
        return TUtf8Document { std::move(bytes), {}, std::nullopt };
    }
    const std::optional<TEncoding> encoding = NamedEncoding(*declaration.encoding);
    if (!encoding) {
        // The text is left empty; the name is cut to 40 bytes and read as Latin-1 for the message.
        return TUtf8Document { {}, {}, QString::fromLatin1(declaration.encoding->left(40)) };
    }
    switch (*encoding) {
    case TEncoding::Utf8:
        return TUtf8Document { std::move(bytes), {}, std::nullopt };
    case TEncoding::Utf16Le:
    case TEncoding::Utf16Be:
        // Reaching here means the first bytes had neither a mark nor zero bytes, so a declared
        // UTF-16 or UTF-32 fails at offset 0 with empty text.
        return Failed({}, QStringLiteral("UTF-16"));
    case TEncoding::Utf32Le:
    case TEncoding::Utf32Be:
        return Failed({}, QStringLiteral("UTF-32"));
    default:
        // Latin-1, windows-1252 and US-ASCII are left to the single-byte converter.
        return FromSingleBytes(std::move(bytes), *encoding);
    }
}
