#pragma once

#include <QString>

class FileOperations;

// Where the program finds what it ships and where it keeps the user's document. Every folder ends with '/'.
struct AppFolders
{
    QString program; // the folder of the executable
    QString resource; // sounds, font, help pages, pictures and the default document
    QString data; // Config.xml and Backup.xml
    // Why the first start could not put the default document into the data folder, with the reason; empty when it
    // did or had nothing to do.
    QString installFailure;
};

// The document lives in the program folder when that folder holds Config.xml or Backup.xml and is writable
// (the build tree, a portable copy). Otherwise it lives in <configHome>/Zentrova/, which the first start
// fills with the default Config.xml from the resource folder; a later start never overwrites it.
// Resources come from <program>/../share/zentrova/ when that folder exists, else from the program folder.
AppFolders ResolveAppFolders(const QString& programFolder, const QString& configHome);
// The same, copying the default document through operations (tests make them fail).
AppFolders ResolveAppFolders(const QString& programFolder, const QString& configHome, FileOperations& operations);

// The folder of the user's document as ResolveAppFolders chooses it, without creating or copying anything.
QString DataFolder(const QString& programFolder, const QString& configHome);

// $XDG_CONFIG_HOME, or ~/.config when it is unset or empty.
QString UserConfigHome();
