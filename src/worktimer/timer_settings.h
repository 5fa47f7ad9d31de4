#pragma once

#include "config/app_db_records.h"
#include "config/work_time_records.h"

#include <QString>
#include <QStringList>

class TWorkTimer;

// What the editor shows and writes of a timer.
struct TTimerSettings
{
    QString title;
    bool automatic = false;
    QStringList running; // ProgramsRunning
    QStringList notRunning; // ProgramsNotRunning
    bool mouse = false;
    bool keyboard = false;
};

// The editor's view of a timer: a manual one shows empty lists and cleared boxes. A value that cannot be read
// shows as a new timer's.
TTimerSettings ReadTimerSettings(const TXMLProjectType& project);

// Writes the settings in the order of the record's elements and stops the timer with both counts at 0, recording
// nothing: for a new record.
void WriteTimerSettings(const TXMLProjectType& project, const TTimerSettings& settings);
// The editor's OK on an existing timer: a running one first records its work session, so the work done stays in
// the history; then WriteTimerSettings.
void ApplyTimerSettings(const TXMLProjectType& project, const TTimerSettings& settings, const TWorkTimer& timer);

// Appends a typed or picked name unless it is empty or the list holds exactly that text already.
bool AppendNewName(QStringList& list, const QString& name);

// The program name of a chosen file: resolved through symbolic links (a process's exe is the resolved file), the
// file name cut before its first ".". Empty for a name such as ".hidden".
QString ProgramNameOfFile(const QString& path);

// The picker's rows of running programs: each name once, in PickerOrder.
QStringList RunningPickerRows(const QStringList& running);
// The picker's rows of predefined applications: every AppEntry's Name, in PickerOrder.
QStringList PredefinedPickerRows(const TXMLAppDBType& apps);
// Sorted ignoring letter case; names that differ only in case by their exact text.
void SortPickerRows(QStringList& rows);
// The ExeName of the first AppEntry named exactly so, or "[error]".
QString PredefinedExeName(const TXMLAppDBType& apps, const QString& name);
