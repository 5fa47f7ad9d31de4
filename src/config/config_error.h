#pragma once

#include <QString>
#include <stdexcept>

// A value of the document that cannot be read in its type, such as an empty or non-numeric integer.
class EConfigReadError : public std::runtime_error
{
public:
    explicit EConfigReadError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }

    QString Message() const { return QString::fromUtf8(what()); }
};

// A document that cannot be loaded; the message names the file and the reason.
class EConfigLoadError : public std::runtime_error
{
public:
    explicit EConfigLoadError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }

    QString Message() const { return QString::fromUtf8(what()); }
};
