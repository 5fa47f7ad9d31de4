#include "config/config_document.h"

#include "config/config_error.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

const QString RootTag = QStringLiteral("Config");

[[noreturn]] void ThrowLoadError(const QString& source, const QString& reason)
{
    throw EConfigLoadError(QStringLiteral("Cannot load %1: %2").arg(source, reason));
}

bool IsWhitespaceOnlyText(const QDomNode& node)
{
    if (!node.isText() || node.isCDATASection()) {
        return false;
    }
    const QString text = node.nodeValue();
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Drops what the document's data model does not hold: comments and processing instructions (Qt's writer puts a
// line break after each) and whitespace-only text between elements, so the written file has no indentation.
void DropNonDataNodes(const QDomElement& root)
{
    QDomNode node = root.firstChild();
    while (!node.isNull() && node != root) {
        if (node.isComment() || node.isProcessingInstruction() || IsWhitespaceOnlyText(node)) {
            QDomNode parent = node.parentNode();
            QDomNode next = node.nextSibling();
            parent.removeChild(node);
            if (!next.isNull()) {
                node = next;
                continue;
            }
            node = parent;
        } else if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        // Next node in document order after node's subtree, climbing back towards the root.
        while (node != root && node.nextSibling().isNull()) {
            node = node.parentNode();
        }
        if (node != root) {
            node = node.nextSibling();
        }
    }
}

} // namespace

TConfigDocument::TConfigDocument(TPrivate, const QDomDocument& document)
    : m_document(document)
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
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ThrowLoadError(source, file.errorString());
    }
    return Parse(bytes, source);
}

std::unique_ptr<TConfigDocument> TConfigDocument::FromBytes(const QByteArray& bytes)
{
    return Parse(bytes, QStringLiteral("the configuration document"));
}

std::unique_ptr<TConfigDocument> TConfigDocument::Parse(const QByteArray& bytes, const QString& source)
{
    if (bytes.isEmpty()) {
        ThrowLoadError(source, QStringLiteral("it is empty"));
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, false, &message, &line, &column)) {
        ThrowLoadError(source,
            QStringLiteral("it is not well-formed XML (line %1, column %2): %3")
                .arg(QString::number(line), QString::number(column), message));
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != RootTag) {
        ThrowLoadError(source, QStringLiteral("the root element is '%1', not '%2'").arg(root.tagName(), RootTag));
    }
    DropNonDataNodes(root);
    return std::make_unique<TConfigDocument>(TPrivate {}, document);
}

TXMLConfigType TConfigDocument::Root() const
{
    return TXMLConfigType(m_document.documentElement());
}

QByteArray TConfigDocument::Markup() const
{
    QByteArray markup;
    {
        QTextStream stream(&markup, QIODevice::WriteOnly);
        stream.setEncoding(QStringConverter::Utf8);
        stream.setGenerateByteOrderMark(false);
        m_document.documentElement().save(stream, -1);
    }
    markup.append("\r\n");
    return markup;
}
