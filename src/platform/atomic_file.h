#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with data so that a crash or power cut at any moment leaves either the old or the
// new file complete: the bytes go to a temporary file in the same folder, reach the disk, and are renamed over
// the target. Returns an empty text on success, else a message naming the file and the reason.
QString WriteFileAtomically(const QString& path, const QByteArray& data);

// Removes what interrupted replacements of the file at path left behind: the temporary files of
// WriteFileAtomically's own naming beside it, and nothing else. Returns how many it removed.
int RemoveLeftoverTemporaries(const QString& path);
