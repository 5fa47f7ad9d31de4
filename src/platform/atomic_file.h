#pragma once

#include <QByteArray>
#include <QString>

class FileOperations; // the system calls below, which tests replace (linux/file_operations.h)

// The system's own file operations.
FileOperations& SystemFileOperations();

// How replacing a file ended.
struct FileReplacement
{
    QString failure; // empty on success; else why, without the file's name ("No space left on device")
    bool inPlace = false; // the target holds the new bytes (also when only flushing its folder failed)
};

// Replaces the file at path with data so that a crash or power cut at any moment leaves either the old or the
// new file complete: the bytes go to a temporary file beside the target, reach the disk, are renamed over the
// target, and the folder is flushed. A path that is a symbolic link is written through: the temporary file goes
// beside the link's final target and replaces it, so the link stays a link; a link that leads nowhere or in a
// loop is a failure. No temporary file is left behind.
FileReplacement ReplaceFile(const QString& path, const QByteArray& data, FileOperations& operations);

// ReplaceFile through the system's operations; an empty text on success, else a message naming the file and the
// reason.
QString WriteFileAtomically(const QString& path, const QByteArray& data);

// What reading a whole file gave.
struct WholeFile
{
    QByteArray bytes; // the complete contents when failure is empty
    QString failure; // why the contents are not complete, without the file's name
    bool missing = false; // it failed because there is no such file
};

// Reads the regular file at path whole: every read must succeed and together give exactly the size the file has
// when opened. Anything else (a read error, a file that ends early or grows) is a failure with empty bytes.
WholeFile ReadWholeFile(const QString& path, FileOperations& operations);

// Removes what interrupted replacements of the file at path left behind: the temporary files of ReplaceFile's
// own naming beside it (and beside its link's target when it is a symbolic link), and nothing else. Returns how
// many it removed.
int RemoveLeftoverTemporaries(const QString& path);
