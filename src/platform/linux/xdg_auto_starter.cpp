/*
 * Writes, removes and checks autostart desktop entries in either the user's folder or the folder
 * for every user. EntryPath gives the file name, and EntryText builds the entry's text: the
 * executable is quoted by the Exec rules, and every value is escaped as a desktop string.
 * RegisterAutoStart writes through WriteFileAtomically only when the file's bytes differ.
 * IsAutoStartOn reads the entry with a size limit and asks DesktopEntryTurnedOff. The register and
 * unregister methods return an error text for the user, or an empty string on success.
 */
#include "platform/linux/xdg_auto_starter.h"

#include "platform/app_folders.h"
#include "platform/atomic_file.h"
#include "platform/desktop_identity.h"
#include "platform/regular_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool NeedsQuotes(const QString& argument)
{
    // An empty argument is quoted too, so that it stays one argument ("") instead of vanishing
    // from the command line.
    static const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (argument.isEmpty()) {
        return true;
    }
    for (const QChar c : argument) {
        if (Reserved.contains(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

QString QuoteExecArgument(const QString& argument)
{
    QString quoted;
    if (NeedsQuotes(argument)) {
        quoted += QLatin1Char('"');
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
                quoted += QLatin1Char('\\');
            }
            quoted += c;
        }
        quoted += QLatin1Char('"');
    } else {
        quoted = argument;
    }
    // The '%' is doubled in both branches, because a single '%' in Exec starts a field code. For
    // example, 50% becomes 50%%.
    return quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QString EscapeDesktopString(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool DesktopEntryTurnedOff(const QByteArray& text)
{
    bool inMainGroup = false;
    // Lines are trimmed, so indented keys count. Values are compared exactly, so Hidden=True does
    // not turn the entry off.
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || equals < 0) {
            continue;
        }
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false")) {
            return true;
        }
    }
    return false;
}

XdgAutoStarter::XdgAutoStarter(QString userFolder, QString systemFolder, QString executable)
    : m_userFolder(std::move(userFolder))
    , m_systemFolder(std::move(systemFolder))
    , m_executable(std::move(executable))
{ }

QString XdgAutoStarter::EntryPath(const QString& valueName, bool currentUser) const
{
    // For example, the value name "Zen" gives zen.desktop in the chosen folder.
    return QDir(currentUser ? m_userFolder : m_systemFolder).filePath(valueName.toLower() + QStringLiteral(".desktop"));
}

QString XdgAutoStarter::EntryText(const QString& valueName, const QString& arguments) const
{
    // Exec is quoted here and escaped again below. For example, a path holding $ becomes "\$" and
    // is then written as "\\$". The arguments are appended as they are, already a command line.
    QString exec = QuoteExecArgument(m_executable);
    if (!arguments.isEmpty()) {
        exec += QLatin1Char(' ') + arguments;
    }
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=") + EscapeDesktopString(valueName)
        + QStringLiteral("\nExec=") + EscapeDesktopString(exec) + QStringLiteral("\nTryExec=")
        + EscapeDesktopString(m_executable) + QStringLiteral("\nIcon=") + QLatin1String(AppId)
        + QStringLiteral("\nTerminal=false\nX-GNOME-Autostart-Delay=5\nX-KDE-autostart-after=panel\n");
}

QString XdgAutoStarter::RegisterAutoStart(const QString& valueName, bool currentUser, const QString& arguments)
{
    const QString path = EntryPath(valueName, currentUser);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        return QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder));
    }
    const QByteArray text = EntryText(valueName, arguments).toUtf8();
    if (QFileInfo(path).isDir()) {
        return QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(path));
    }
    QFile current(path);
    // A missing or unreadable file falls through to the write. An entry that the desktop's tools
    // turned off (Hidden=true) differs from this text, so it is overwritten and turned on again.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == text) {
        return {};
    }
    // The file is closed before the atomic write replaces it.
    current.close();
    return WriteFileAtomically(path, text);
}

QString XdgAutoStarter::UnregisterAutoStart(const QString& valueName, bool currentUser)
{
    const QString path = EntryPath(valueName, currentUser);
    const QFileInfo entry(path);
    // A dangling symbolic link does not exist by exists() but is still removed.
    if (!entry.exists() && !entry.isSymLink()) {
        return {};
    }
    if (entry.isDir()) {
        return QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(path));
    }
    QFile file(path);
    if (!file.remove()) {
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return {};
}

bool XdgAutoStarter::IsAutoStartOn(const QString& valueName, bool currentUser) const
{
    // An entry is a few hundred bytes; one that cannot be read whole would not start the program either.
    constexpr qint64 Largest = 64 * 1024;
    const std::optional<QByteArray> text = ReadRegularFile(EntryPath(valueName, currentUser), Largest);
    return text && !DesktopEntryTurnedOff(*text);
}

std::unique_ptr<AutoStarter> CreateAutoStarter()
{
    // The user's entries go in the autostart folder under UserConfigHome(). The entries for every
    // user go in /etc/xdg/autostart, and the executable is the running program's own path.
    return std::make_unique<XdgAutoStarter>(QDir(UserConfigHome()).filePath(QStringLiteral("autostart")),
        QStringLiteral("/etc/xdg/autostart"), QCoreApplication::applicationFilePath());
}
