/*
 * Registers the font when constructed and removes it when destroyed, but only if registration
 * succeeded.
 */
#include "app/lcd_font.h"

#include <QFontDatabase>

TLcdFont::TLcdFont(const QString& path)
    : m_id(QFontDatabase::addApplicationFont(path))
{ }

TLcdFont::~TLcdFont()
{
    if (m_id >= 0) {
        QFontDatabase::removeApplicationFont(m_id);
    }
}
