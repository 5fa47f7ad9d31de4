#include "app/config_store.h"

#include "config/config_error.h"
#include "platform/atomic_file.h"

#include <QFile>

TConfigStore::TConfigStore(const QString& dataFolder)
    : m_configPath(dataFolder + QStringLiteral("Config.xml"))
    , m_backupPath(dataFolder + QStringLiteral("Backup.xml"))
{ }

void TConfigStore::Load()
{
    try {
        m_document = TConfigDocument::LoadConfigDocument(m_configPath);
        m_configFileIsGood = true;
    } catch (const EConfigLoadError&) {
        m_document = TConfigDocument::LoadConfigDocument(m_backupPath);
        m_configFileIsGood = false;
    }
}

QString TConfigStore::Save()
{
    if (m_configFileIsGood) {
        QFile current(m_configPath);
        if (current.open(QIODevice::ReadOnly)) {
            WriteFileAtomically(m_backupPath, current.readAll()); // a failed copy leaves the old backup
        }
    }
    const QString error = WriteFileAtomically(m_configPath, m_document->Markup());
    if (error.isEmpty()) {
        m_configFileIsGood = true;
    }
    return error;
}
