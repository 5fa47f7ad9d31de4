/*
 * Loads LCD.ttf from the given folder into Qt's application fonts for as long as the object lives.
 */
#include "platform/font_registry.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>

LcdFont::LcdFont(const QString& folder)
    : m_id(QFontDatabase::addApplicationFont(QDir(folder).filePath(QLatin1String(LcdFontFile))))
{
    // A negative id means the add failed; no families are asked then, and the family stays empty.
    const QStringList families = m_id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(m_id);
    if (!families.isEmpty()) {
        m_family = families.first();
    }
}

LcdFont::~LcdFont()
{
    if (m_id >= 0) {
        QFontDatabase::removeApplicationFont(m_id);
    }
}
