/*
 * Maps a stored theme index to its name, and a name to a style sheet read from the program's
 * resources.
 */
#include "app/ui/themes.h"

#include <QFile>

#include <array>

QString ThemeName(int theme)
{
    static const std::array<const char*, 4> Names = { "Default", "OfficeXP", "Stripes", "Tristan2" };
    if (theme < 0 || theme >= static_cast<int>(Names.size())) {
        return {};
    }
    return QString::fromLatin1(Names[static_cast<std::size_t>(theme)]);
}

QString ThemeStyleSheet(const QString& name)
{
    if (name == QLatin1String("Default")) {
        return {};
    }
    QFile file(QStringLiteral(":/themes/") + name + QStringLiteral(".qss"));
    // A missing or unreadable resource also gives an empty sheet, the same result as Default.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
