#pragma once

#include <QString>

// Where the program finds what it ships and where it keeps the user's document. Every folder ends with '/'.
struct AppFolders
{
    QString program; // the folder of the executable
    QString resource; // sounds, font, help pages, pictures and the default document
    QString data; // Config.xml and Backup.xml
};

// The document lives in the program folder when that folder holds Config.xml or Backup.xml and is writable
// (the build tree, a portable copy). Otherwise it lives in <configHome>/Zentrova/, which the first start
// fills with the default Config.xml from the resource folder; a later start never overwrites it.
// Resources come from <program>/../share/zentrova/ when that folder exists, else from the program folder.
AppFolders ResolveAppFolders(const QString& programFolder, const QString& configHome);

// $XDG_CONFIG_HOME, or ~/.config when it is unset or empty.
QString UserConfigHome();
