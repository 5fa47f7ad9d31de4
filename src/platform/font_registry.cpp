#include "platform/font_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>
#include <QtDebug>

QString RegisterLcdFont()
{
    return RegisterLcdFont(QCoreApplication::applicationDirPath());
}

QString RegisterLcdFont(const QString& folder)
{
    const QString path = QDir(folder).filePath(QLatin1String(LcdFontFile));
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning() << "cannot load the LCD font from" << path;
        return {};
    }
    return families.first();
}
