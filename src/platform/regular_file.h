#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a whole regular file of at most maxBytes bytes. Never blocks on what is not a file: a FIFO, a device, a
// folder, a file larger than maxBytes, or one that cannot be read completely gives nothing.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes);
