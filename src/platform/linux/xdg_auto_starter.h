#pragma once

#include "platform/auto_starter.h"

// Autostart entries as freedesktop.org defines them: <folder>/<valueName in lower case>.desktop, written only when
// its text differs and removed when autostart is turned off. The desktop's own startup tools keep their choice in
// the same file (Hidden=true, or GNOME's X-GNOME-Autostart-enabled=false, turns it off). An entry whose TryExec is
// missing is skipped by the desktop, so a moved executable leaves a harmless entry.
class XdgAutoStarter final : public AutoStarter
{
public:
    // userFolder: $XDG_CONFIG_HOME/autostart; systemFolder: the folder for every user; executable: absolute path.
    XdgAutoStarter(QString userFolder, QString systemFolder, QString executable);

    QString RegisterAutoStart(const QString& valueName, bool currentUser, const QString& arguments) override;
    QString UnregisterAutoStart(const QString& valueName, bool currentUser) override;
    bool IsAutoStartOn(const QString& valueName, bool currentUser) const override;

    // The entry's full text for valueName, starting the executable with arguments (already a command line).
    QString EntryText(const QString& valueName, const QString& arguments) const;
    QString EntryPath(const QString& valueName, bool currentUser) const;

private:
    QString m_userFolder;
    QString m_systemFolder;
    QString m_executable;
};

// One argument quoted by the Desktop Entry Exec rules: in double quotes when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside them, and '%' doubled.
QString QuoteExecArgument(const QString& argument);
// Whether a desktop entry's text turns it off: Hidden=true or X-GNOME-Autostart-enabled=false in its
// [Desktop Entry] group (spaces around '=' allowed, comments and other groups ignored).
bool DesktopEntryTurnedOff(const QByteArray& text);
// A value escaped as a desktop entry string: '\' as "\\", line breaks and tabs as "\n", "\r", "\t".
QString EscapeDesktopString(const QString& value);
