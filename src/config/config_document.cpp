#include "config/config_document.h"

#include "config/config_error.h"
#include "config/xml_encoding.h"
#include "config/xml_load_checks.h"
#include "config/xml_tree.h"
#include "config/xml_writer.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr char RootTag[] = "Config";

[[noreturn]] void ThrowLoadError(const QString& source, const QString& reason)
{
    throw EConfigLoadError(QStringLiteral("Cannot load %1: %2").arg(source, reason));
}

[[noreturn]] void ThrowNotWellFormed(const QString& source, const QByteArray& bytes, const TXmlFault& fault)
{
    ThrowLoadError(source,
        QStringLiteral("it is not well-formed XML (%1): %2").arg(LineAndColumn(bytes, fault.offset), fault.reason));
}

bool IsSpaceOnly(const char* text)
{
    if (*text == 0) {
        return false;
    }
    const auto first = static_cast<unsigned char>(*text);
    if (first < 0x80 && !QChar::isSpace(first)) {
        return false; // the usual case, decided without decoding
    }
    const QString decoded = QString::fromUtf8(text);
    return std::all_of(decoded.cbegin(), decoded.cend(), [](QChar c) { return c.isSpace(); });
}

// Drops text that is only white space, which the parser keeps when that space is not ASCII, so the written file
// has no indentation of any kind. Walks without recursion.
void DropSpaceOnlyText(pugi::xml_node root)
{
    if (IsSpaceOnly(root.value())) {
        root.text().set("");
    }
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.type() == pugi::node_element && IsSpaceOnly(node.value())) {
            node.text().set("");
        }
        if (node.type() == pugi::node_pcdata && IsSpaceOnly(node.value())) {
            pugi::xml_node parent = node.parent();
            const pugi::xml_node next = node.next_sibling();
            parent.remove_child(node);
            node = next ? next : parent;
            if (next) {
                continue;
            }
        } else if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
        }
        if (node != root) {
            node = node.next_sibling();
        }
    }
}

} // namespace

TConfigDocument::TConfigDocument(TPrivate)
    : m_document(std::make_unique<pugi::xml_document>())
{ }

TConfigDocument::~TConfigDocument() = default;

std::unique_ptr<TConfigDocument> TConfigDocument::LoadConfigDocument(const QString& path)
{
    const QString source = QLatin1Char('\'') + path + QLatin1Char('\'');
    const QFileInfo info(path);
    if (!info.exists()) {
        ThrowLoadError(source, QStringLiteral("the file does not exist"));
    }
    if (info.isDir()) {
        ThrowLoadError(source, QStringLiteral("it is a directory"));
    }
    if (!info.isFile()) {
        ThrowLoadError(source, QStringLiteral("it is not a regular file"));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ThrowLoadError(source, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ThrowLoadError(source, file.errorString());
    }
    return Parse(std::move(bytes), source);
}

std::unique_ptr<TConfigDocument> TConfigDocument::FromBytes(const QByteArray& bytes)
{
    return Parse(bytes, QStringLiteral("the configuration document"));
}

std::unique_ptr<TConfigDocument> TConfigDocument::Parse(QByteArray bytes, const QString& source)
{
    if (bytes.isEmpty()) {
        ThrowLoadError(source, QStringLiteral("it is empty"));
    }
    // Every encoding is checked and parsed as UTF-8, so what a declaration says cannot pass anything by the checks.
    TUtf8Document utf8 = ToUtf8Document(std::move(bytes));
    if (utf8.unknownEncoding) {
        ThrowLoadError(source, QStringLiteral("its encoding '%1' is not supported").arg(*utf8.unknownEncoding));
    }
    if (utf8.fault) {
        ThrowNotWellFormed(source, utf8.text, *utf8.fault);
    }
    const TTextScan scan = ScanText(utf8.text);
    if (scan.fault) {
        ThrowNotWellFormed(source, utf8.text, *scan.fault);
    }
    auto document = std::make_unique<TConfigDocument>(TPrivate {});
    document->m_source = std::move(utf8.text);
    QByteArray& buffer = document->m_source;
    // Parsed in place: names and texts stay in the buffer the document keeps. DOCTYPE and its entities are skipped,
    // so nothing outside the file is ever read.
    // An element's leading text is kept in the element itself: a large document has one node less per value.
    const pugi::xml_parse_result result = document->m_document->load_buffer_inplace(buffer.data(),
        static_cast<size_t>(buffer.size()), pugi::parse_default | pugi::parse_embed_pcdata, pugi::encoding_utf8);
    if (!result) {
        ThrowNotWellFormed(
            source, buffer, { static_cast<qsizetype>(result.offset), QString::fromUtf8(result.description()) });
    }
    if (const std::optional<TXmlFault> fault = FindStructureFault(*document->m_document)) {
        ThrowNotWellFormed(source, buffer, *fault);
    }
    if (scan.uncheckedReferences) {
        if (const std::optional<TXmlFault> fault = FindDecodedCharacterFault(*document->m_document)) {
            ThrowNotWellFormed(source, buffer, *fault);
        }
    }
    const pugi::xml_node root = document->m_document->document_element();
    if (std::strcmp(root.name(), RootTag) != 0) {
        ThrowLoadError(source,
            QStringLiteral("the root element is '%1', not '%2'")
                .arg(QString::fromUtf8(root.name()), QLatin1String(RootTag)));
    }
    if (scan.unicodeSpace || scan.uncheckedReferences) {
        DropSpaceOnlyText(root); // the parser has dropped text of raw ASCII space only
    }
    XmlTree::StartRevisions(root);
    return document;
}

TXMLConfigType TConfigDocument::Root() const
{
    return TXMLConfigType(m_document->document_element().internal_object());
}

std::uint64_t TConfigDocument::Revision() const
{
    return XmlTree::Revision(m_document->document_element());
}

QByteArray TConfigDocument::Markup() const
{
    QByteArray markup;
    markup.reserve(m_source.size() + 1024);
    AppendElementMarkup(m_document->document_element(), markup);
    markup.append("\r\n");
    return markup;
}
