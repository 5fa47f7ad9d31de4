#include "app/config_store.h"

#include "config/config_error.h"
#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>

TConfigStore::TConfigStore(const QString& dataFolder)
    : m_configPath(dataFolder + QStringLiteral("Config.xml"))
    , m_backupPath(dataFolder + QStringLiteral("Backup.xml"))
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

bool TConfigStore::DiskHolds(const QByteArray& markup) const
{
    // Read back rather than remembered: it costs no memory between saves and sees a file changed behind our back.
    if (!m_configFileIsGood || QFileInfo(m_configPath).size() != markup.size()) {
        return false;
    }
    QFile file(m_configPath);
    return file.open(QIODevice::ReadOnly) && file.readAll() == markup;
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
    if (DiskHolds(markup)) {
        m_saved = TSaved { revision, ConfigFileStamp() };
        return {}; // both files would come out as they are
    }
    m_saved.reset();
    if (m_configFileIsGood) {
        QFile current(m_configPath);
        if (current.open(QIODevice::ReadOnly)) {
            WriteFileAtomically(m_backupPath, current.readAll()); // a failed copy leaves the old backup
        }
    }
    const QString error = WriteFileAtomically(m_configPath, markup);
    if (error.isEmpty()) {
        m_configFileIsGood = true;
        m_saved = TSaved { revision, ConfigFileStamp() };
    }
    return error;
}
