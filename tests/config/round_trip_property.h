#pragma once

#include "config/config_document.h"
#include "config/config_error.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>

// The promise of the loader and the writer together: bytes that load are written so that they load again and are
// written the same way once more. Returns what broke it, or nothing (also for bytes the first load refuses).
inline std::optional<std::string> RoundTripBreak(const QByteArray& bytes)
{
    std::unique_ptr<TConfigDocument> loaded;
    try {
        loaded = TConfigDocument::FromBytes(bytes);
    } catch (const EConfigLoadError&) {
        return std::nullopt;
    }
    const QByteArray written = loaded->Markup();
    std::unique_ptr<TConfigDocument> again;
    try {
        again = TConfigDocument::FromBytes(written);
    } catch (const EConfigLoadError& error) {
        return "the written document is refused: " + std::string(error.what()) + "\nwritten: " + written.toStdString();
    }
    if (again->Markup() != written) {
        return "the written document is written differently the second time:\n" + written.toStdString() + "\n"
            + again->Markup().toStdString();
    }
    return std::nullopt;
}
