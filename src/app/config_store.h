#pragma once

#include "config/config_document.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class FileOperations;

// The user's document on disk: Config.xml with Backup.xml beside it.
class TConfigStore
{
public:
    explicit TConfigStore(const QString& dataFolder);
    // Writes and reads through operations, which must outlive the store (tests make them fail).
    TConfigStore(const QString& dataFolder, FileOperations& operations);

    // Loads Config.xml, or silently Backup.xml when Config.xml cannot be loaded. When both fail it throws
    // EConfigLoadError with the backup's failure text.
    void Load();

    // Copies the current Config.xml to Backup.xml, then writes the document to Config.xml; both replace their
    // target atomically (through symbolic links). The copy is made only from a complete read of Config.xml, and a
    // Config.xml that could not be loaded is never copied over a good backup. A failed copy leaves Backup.xml as it
    // was and the document is still written: the newest work matters most. When Config.xml already holds exactly
    // what would be written, nothing is written: the files would not change. Nor is anything written while neither
    // the document nor Config.xml changed since it was loaded from there or last saved; that is known without writing
    // out the document. Returns an empty text on success,
    // else a message naming each file that failed, with the reason.
    QString Save();

    bool IsLoaded() const { return m_document != nullptr; }
    TConfigDocument& Document() const { return *m_document; }
    TXMLConfigType Config() const { return m_document->Root(); }

    // When the loaded file (Config.xml, or Backup.xml after a fallback) was last written; invalid when unknown.
    QDateTime LoadedFileTime() const { return m_loadedFileTime; }

    QString ConfigPath() const { return m_configPath; }
    QString BackupPath() const { return m_backupPath; }

private:
    // What identifies Config.xml as it is on disk without reading it.
    struct TFileStamp
    {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed; // also by a rename over it, and never set back by a copy
        bool operator==(const TFileStamp&) const = default;
    };
    // The document's revision when Config.xml was last written or found to hold it, and the file as it was then.
    struct TSaved
    {
        std::uint64_t revision;
        TFileStamp file;
    };

    TFileStamp ConfigFileStamp() const;

    QString m_configPath;
    QString m_backupPath;
    std::unique_ptr<TConfigDocument> m_document;
    FileOperations& m_operations;
    QDateTime m_loadedFileTime;
    bool m_configFileIsGood = false; // Config.xml on disk is known to be a complete document
    std::optional<TSaved> m_saved;
};
