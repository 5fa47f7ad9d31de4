#pragma once

#include "config/config_record.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace pugi {
class xml_document;
}

// The one configuration document of the process: the XML tree that every feature reads and changes through the
// typed records of Root(). Records refer into this tree and must not outlive the document. Used only by the
// user-interface thread.
class TConfigDocument
{
    // Restricts construction to the loaders while letting std::make_unique reach the constructor.
    struct TPrivate
    {
        explicit TPrivate() = default;
    };

public:
    // Reads the file at path. Throws EConfigLoadError naming the file and the reason when it is missing, a
    // directory, unreadable, empty, in an encoding the loader does not know (named), not well-formed XML (bytes
    // that are not in its encoding and characters XML 1.0 cannot hold included), or its root element is not
    // Config. An XML declaration, a byte-order mark, the encodings of ToUtf8Document and indentation are accepted;
    // no external entity is ever read.
    static std::unique_ptr<TConfigDocument> LoadConfigDocument(const QString& path);

    // The same checks for a document already in memory.
    static std::unique_ptr<TConfigDocument> FromBytes(const QByteArray& bytes);

    explicit TConfigDocument(TPrivate);
    TConfigDocument(const TConfigDocument&) = delete;
    TConfigDocument& operator=(const TConfigDocument&) = delete;
    ~TConfigDocument();

    TXMLConfigType Root() const;

    // Changes with every change of the content (a text that differs from the one held, an element added or
    // removed); two equal readings mean that the content has not changed in between. Documents never share one.
    std::uint64_t Revision() const;

    // The bytes of the file to write: the Config element as the tree holds it, without an XML declaration and
    // without indentation, UTF-8 without a byte-order mark, followed by "\r\n".
    QByteArray Markup() const;

private:
    static std::unique_ptr<TConfigDocument> Parse(QByteArray bytes, const QString& source);

    QByteArray m_source; // the tree's names and texts point into it until they are changed
    std::unique_ptr<pugi::xml_document> m_document;
};
