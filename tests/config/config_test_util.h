#pragma once

#include "config/config_document.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <ostream>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

inline QString ConfigDataPath(const QString& name)
{
    return QStringLiteral(ZEN_TEST_DATA_DIR "/config/") + name;
}

inline std::unique_ptr<TConfigDocument> DocumentOf(const char* markup)
{
    return TConfigDocument::FromBytes(QByteArray(markup));
}

// The bytes Markup() gives for a document whose root element is written as markup.
inline QByteArray Written(const char* markup)
{
    return QByteArray(markup) + "\r\n";
}
