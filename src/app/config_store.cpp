#include "app/config_store.h"

#include "config/config_error.h"
#include "platform/atomic_file.h"

#include <QFileInfo>
#include <QStringList>

TConfigStore::TConfigStore(const QString& dataFolder)
    : TConfigStore(dataFolder, SystemFileOperations())
{ }

TConfigStore::TConfigStore(const QString& dataFolder, FileOperations& operations)
    : m_configPath(dataFolder + QStringLiteral("Config.xml"))
    , m_backupPath(dataFolder + QStringLiteral("Backup.xml"))
    , m_operations(operations)
{ }

void TConfigStore::Load()
{
    m_saved.reset();
    try {
        m_document = TConfigDocument::LoadConfigDocument(m_configPath);
        m_configFileIsGood = true;
        m_loadedFileTime = QFileInfo(m_configPath).lastModified();
        // The file holds the document as loaded: until either changes, a save has nothing to write.
        m_saved = TSaved { m_document->Revision(), ConfigFileStamp() };
    } catch (const EConfigLoadError&) {
        m_document = TConfigDocument::LoadConfigDocument(m_backupPath);
        m_configFileIsGood = false;
        m_loadedFileTime = QFileInfo(m_backupPath).lastModified();
    }
    // Saves cut short by a crash or a kill leave their temporary files; nothing else removes them.
    RemoveLeftoverTemporaries(m_configPath);
    RemoveLeftoverTemporaries(m_backupPath);
}

TConfigStore::TFileStamp TConfigStore::ConfigFileStamp() const
{
    const QFileInfo file(m_configPath);
    return file.exists() ? TFileStamp { file.size(), file.lastModified(), file.metadataChangeTime() } : TFileStamp {};
}

QString TConfigStore::Save()
{
    // A large document takes a while to write out and compare: not every minute when nothing changed.
    const std::uint64_t revision = m_document->Revision();
    if (m_saved && m_saved->revision == revision && m_saved->file == ConfigFileStamp()) {
        return {};
    }
    const QByteArray markup = m_document->Markup();
    QString backupFailure;
    bool backupInPlace = true;
    if (m_configFileIsGood) {
        // Read back rather than remembered: it costs no memory between saves and sees a file changed behind our back.
        const WholeFile current = ReadWholeFile(m_configPath, m_operations);
        if (current.failure.isEmpty() && current.bytes == markup) {
            m_saved = TSaved { revision, ConfigFileStamp() };
            return {}; // both files would come out as they are
        }
        m_saved.reset();
        if (current.failure.isEmpty()) {
            const FileReplacement copied = ReplaceFile(m_backupPath, current.bytes, m_operations);
            backupFailure = copied.failure;
            backupInPlace = copied.inPlace;
        } else if (!current.missing) {
            backupFailure = QStringLiteral("'%1' cannot be read whole: %2").arg(m_configPath, current.failure);
            backupInPlace = false;
        }
    }
    const FileReplacement written = ReplaceFile(m_configPath, markup, m_operations);
    if (written.inPlace) {
        m_configFileIsGood = true;
        m_saved = TSaved { revision, ConfigFileStamp() };
    }
    QStringList failures;
    if (!backupFailure.isEmpty()) {
        failures << QStringLiteral("Cannot write the backup '%1': %2").arg(m_backupPath, backupFailure);
    }
    if (!written.failure.isEmpty()) {
        failures << QStringLiteral("Cannot write the document '%1': %2").arg(m_configPath, written.failure);
    }
    if (!backupInPlace && written.inPlace) {
        failures << QStringLiteral("The new document is saved, but the backup is older: it does not hold the "
                                   "version this save replaced.");
    }
    return failures.join(QLatin1Char('\n'));
}
