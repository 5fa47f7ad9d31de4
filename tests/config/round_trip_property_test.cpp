// Documents made at random, in every encoding and with the pieces that broke loaders and writers before (odd
// declarations, control characters, bytes of other encodings, references, CDATA, "]]>", carriage returns, white
// space beyond ASCII), some of them damaged byte by byte: whatever loads is written so that it loads again and is
// written the same way. The seed is printed; ZEN_PROPERTY_SEED=<seed> runs the same documents again.
#include "config_test_util.h"
#include "round_trip_property.h"

#include "config/config_record.h"

#include <QList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <random>

namespace {

constexpr int Documents = 10000;
constexpr int Setters = 2000;

class TRandomDocument
{
public:
    explicit TRandomDocument(std::uint64_t seed)
        : m_random(seed)
    { }

    QByteArray Make()
    {
        QByteArray body;
        Element(body, 0, "Config");
        QByteArray bytes = Prologue() + body + (Chance(5) ? "<!-- -->" : Chance(5) ? "?>" : "");
        if (Chance(4)) {
            Damage(bytes);
        }
        return Encoded(bytes);
    }

    QString RandomValue()
    {
        QString value;
        const int length = Pick(12);
        for (int i = 0; i < length; ++i) {
            switch (Pick(5)) {
            case 0:
                value += QChar(static_cast<char16_t>(Pick(0x20))); // control characters, tab and line ends
                break;
            case 1:
                value += QChar(static_cast<char16_t>(0xD800 + Pick(0x800))); // a surrogate, paired or not
                break;
            case 2:
                value += QChar(static_cast<char16_t>(0xFFF0 + Pick(0x10))); // U+FFFE and U+FFFF among them
                break;
            default:
                value += QChar(static_cast<char16_t>(Pick(0x3000)));
            }
        }
        return value;
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

private:
    bool Chance(int oneIn) { return Pick(oneIn) == 0; }

    template <typename T, std::size_t N> const T& OneOf(const std::array<T, N>& items)
    {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
    }

    QByteArray Prologue()
    {
        static constexpr std::array<const char*, 14> Encodings { "UTF-8", "utf8", "UTF-8?=", "ISO-8859-1", "latin1",
            "windows-1252", "US-ASCII", "UTF-16", "KOI8-R", "", "UTF-8\"", "utf-8 ", "?>", "UTF-32" };
        static constexpr std::array<const char*, 8> Forms { "<?xml version=\"1.0\" encoding=\"%\"?>",
            "<?xml version='1.0' encoding='%'?>", "<?xml version=\"1.0\"?>", "<?xml encoding=%?>",
            "<?xml version=\"1.0\" encoding=\"%\" standalone=\"yes\"?>", "<?xml  encoding = \"%\" ?>", "<?xml?>",
            "<?xml-stylesheet href=\"%\"?>" };
        QByteArray prologue;
        if (Chance(6)) {
            prologue += "\xEF\xBB\xBF";
        }
        if (!Chance(3)) {
            prologue += QByteArray(OneOf(Forms)).replace('%', OneOf(Encodings));
            prologue += Chance(2) ? "\r\n" : "";
        }
        if (Chance(5)) {
            static constexpr std::array<const char*, 3> Doctypes { "<!DOCTYPE Config [<!ENTITY e \"x\">]>",
                "<!DOCTYPE Config [ <!ENTITY a 'x'> \"<!--\" ]>", "<!DOCTYPE Config [ '<?' <!-- ' --> ]>" };
            prologue += OneOf(Doctypes);
        }
        if (Chance(5)) {
            prologue += "<!-- a comment -->";
        }
        return prologue;
    }

    void Element(QByteArray& out, int depth, const char* name = nullptr)
    {
        static constexpr std::array<const char*, 9> Names { "WorkTime", "Project", "Title", "Status", "Alarm", "Time",
            "a", "x.y-z", "\xC3\xA9l\xC3\xA9ment" };
        const QByteArray tag = name ? QByteArray(name) : QByteArray(OneOf(Names));
        out += "<" + tag;
        for (int i = Chance(3) ? Pick(3) : 0; i > 0; --i) {
            const char quote = Chance(2) ? '"' : '\'';
            out += " a" + QByteArray::number(i) + "=" + quote;
            Text(out, true);
            out += quote;
        }
        if (Chance(6)) {
            out += "/>";
            return;
        }
        out += ">";
        for (int i = Pick(depth < 4 ? 5 : 2); i > 0; --i) {
            if (depth < 5 && Chance(2)) {
                Element(out, depth + 1);
            } else {
                Text(out, false);
            }
        }
        out += "</" + tag + ">";
    }

    void Text(QByteArray& out, bool attribute)
    {
        // Short pieces, so that neighbours meet in every order: "]]" with ">" across a dropped comment, a carriage
        // return beside a reference to one, white space beyond ASCII between elements.
        static constexpr std::array<const char*, 31> Pieces { "text", " ", "\t", "\r\n", "\r", "\n", "&lt;", "&amp;",
            "&gt;", "&quot;", "&apos;", "&#xd;", "&#13;", "&#x9;", "&#xA;", "&#x10FFFF;", "]", "]]", ">", "]]>",
            "\xC2\xA0", "\xE3\x80\x80", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\"'", "<!---->", "<!--]]-->", "<?pi ]]?>",
            "<![CDATA[]]>", "<![CDATA[]]]]>", "<![CDATA[>\r]]>" };
        // Markup characters that are plain text inside an attribute value.
        static constexpr std::array<const char*, 5> AttributeMarkup { "<?", "<!--", "<![CDATA[", "<", "?>" };
        // Pieces that the loader must refuse, rarer so that most documents reach the writer.
        static constexpr std::array<const char*, 6> Refused { "&#x1;", "&#xD800;", "&#xFFFE;", "&e;", "&", "\x01" };
        for (int i = Pick(6); i >= 0; --i) {
            if (Chance(40)) {
                out += Chance(2) ? QByteArray(1, static_cast<char>(Pick(256))) : QByteArray(OneOf(Refused));
                continue;
            }
            out += attribute && Chance(4) ? QByteArray(OneOf(AttributeMarkup)) : QByteArray(OneOf(Pieces));
        }
    }

    void Damage(QByteArray& bytes)
    {
        for (int i = Pick(3); i >= 0 && !bytes.isEmpty(); --i) {
            const auto at = static_cast<qsizetype>(Pick(static_cast<int>(bytes.size())));
            switch (Pick(3)) {
            case 0:
                bytes[at] = static_cast<char>(Pick(256));
                break;
            case 1:
                bytes.remove(at, 1 + Pick(4));
                break;
            default:
                bytes.insert(at, static_cast<char>(Pick(256)));
            }
        }
    }

    // The document in one of the encodings the loader knows, or left as its bytes are.
    QByteArray Encoded(const QByteArray& bytes)
    {
        const QString text = QString::fromUtf8(bytes);
        QByteArray out;
        switch (Pick(8)) {
        case 0:
            return text.toLatin1(); // with '?' for what Latin-1 lacks
        case 1:
            out = Chance(2) ? QByteArray("\xFF\xFE", 2) : QByteArray();
            for (const QChar c : text) {
                out += static_cast<char>(c.unicode() & 0xFF);
                out += static_cast<char>(c.unicode() >> 8);
            }
            return out;
        case 2:
            out = Chance(2) ? QByteArray("\x00\x00\xFE\xFF", 4) : QByteArray();
            for (const uint c : text.toUcs4()) {
                for (int shift = 24; shift >= 0; shift -= 8) {
                    out += static_cast<char>(c >> shift & 0xFF);
                }
            }
            return out;
        case 3:
            return QByteArray("\xFF\xFE", 2) + bytes; // a UTF-16 mark before bytes that are not UTF-16
        default:
            return bytes;
        }
    }

    std::mt19937_64 m_random;
};

std::uint64_t Seed()
{
    const QByteArray fixed = qgetenv("ZEN_PROPERTY_SEED");
    if (!fixed.isEmpty()) {
        return fixed.toULongLong();
    }
    return (static_cast<std::uint64_t>(std::random_device {}()) << 32) | std::random_device {}();
}

std::string Escaped(const QByteArray& bytes)
{
    std::string text;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 0x20 && c < 0x7F && c != '\\') || c == '\n') {
            text += byte;
        } else {
            text += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0').toStdString();
        }
    }
    return text;
}

TEST(RoundTripProperty, WhatLoadsIsWrittenSoThatItLoadsAgainTheSame)
{
    const std::uint64_t seed = Seed();
    std::cout << "ZEN_PROPERTY_SEED=" << seed << std::endl;
    TRandomDocument random(seed);
    int loaded = 0;
    for (int i = 0; i < Documents; ++i) {
        const QByteArray bytes = random.Make();
        const std::optional<std::string> broken = RoundTripBreak(bytes);
        ASSERT_FALSE(broken) << "seed " << seed << ", document " << i << ": "
                             << Escaped(QByteArray::fromStdString(*broken)) << "\ninput: " << Escaped(bytes);
        try {
            TConfigDocument::FromBytes(bytes);
            ++loaded;
        } catch (const EConfigLoadError&) { }
    }
    // The documents must reach the writer often enough for the property to say something.
    EXPECT_GT(loaded, Documents / 10) << "seed " << seed;
}

TEST(RoundTripProperty, ValuesSetAtRandomAreWrittenSoThatTheyLoadAgain)
{
    const std::uint64_t seed = Seed();
    std::cout << "ZEN_PROPERTY_SEED=" << seed << std::endl;
    TRandomDocument random(seed);
    const auto document = DocumentOf("<Config/>");
    for (int i = 0; i < Setters; ++i) {
        const TXMLProjectType project = document->Root().WorkTime().Add();
        project.SetTitle(random.RandomValue());
        project.ProgramsRunning().Add(random.RandomValue());
        document->Root().TimeSync().SetHost(random.RandomValue());
    }
    const std::optional<std::string> broken = RoundTripBreak(document->Markup());
    ASSERT_FALSE(broken) << "seed " << seed << ": " << *broken;
    EXPECT_NO_THROW(TConfigDocument::FromBytes(document->Markup()));
}

} // namespace
