#pragma once

#include <QString>
#include <stdexcept>

// Every error of the document: the message is for the user and names what went wrong.
class EConfigError : public std::runtime_error
{
public:
    explicit EConfigError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }

    QString Message() const { return QString::fromUtf8(what()); }
};

// A value of the document that cannot be read in its type, such as an empty or non-numeric integer.
class EConfigReadError : public EConfigError
{
public:
    using EConfigError::EConfigError;
};

// A document that cannot be loaded; the message names the file and the reason.
class EConfigLoadError : public EConfigError
{
public:
    using EConfigError::EConfigError;
};
