/*
 * Converts between a project record and the editor's TTimerSettings, and builds the program
 * picker's rows. Reading falls back to defaults on unreadable values; writing replaces every field
 * and zeroes the counts, and applying stops the timer first so its session is recorded.
 */
#include "worktimer/timer_settings.h"

#include "config/config_error.h"
#include "worktimer/work_timer.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Runs read and turns an EConfigError into fallback, which has the read's own return type; other
// exceptions pass through.
template <typename Read> auto OrDefault(Read read, decltype(read()) fallback)
{
    try {
        return read();
    } catch (const EConfigError&) {
        return fallback;
    }
}

QStringList Names(const TXMLNameList& list)
{
    QStringList names;
    for (const QString& name : list) {
        names.append(name);
    }
    return names;
}

void WriteNames(const TXMLNameList& list, const QStringList& names)
{
    list.Clear();
    for (const QString& name : names) {
        list.Add(name);
    }
}

} // namespace

TTimerSettings ReadTimerSettings(const TXMLProjectType& project)
{
    TTimerSettings settings;
    settings.title = project.Title();
    // A kind that cannot be read counts as manual, so the lists and boxes then stay empty.
    settings.automatic = OrDefault([&] { return project.TimerKind() == TTimerKind::Automatic; }, false);
    if (settings.automatic) {
        settings.running = Names(project.ProgramsRunning());
        settings.notRunning = Names(project.ProgramsNotRunning());
        settings.mouse = OrDefault([&] { return project.MouseActivityOn(); }, false);
        settings.keyboard = OrDefault([&] { return project.KeybActivityOn(); }, false);
    }
    return settings;
}

void ApplyTimerSettings(const TXMLProjectType& project, const TTimerSettings& settings, const TWorkTimer& timer)
{
    try {
        // Must come before WriteTimerSettings, which zeroes both counts; stopping afterwards would
        // leave no work to record.
        timer.SetProjectRunning(project, false);
    } catch (const EConfigError&) {
        // Counts that cannot be read tell no session; the timer is stopped below all the same.
    }
    WriteTimerSettings(project, settings);
}

void WriteTimerSettings(const TXMLProjectType& project, const TTimerSettings& settings)
{
    project.SetTitle(settings.title);
    project.SetTimerKind(settings.automatic ? TTimerKind::Automatic : TTimerKind::Manual);
    WriteNames(project.ProgramsRunning(), settings.running);
    WriteNames(project.ProgramsNotRunning(), settings.notRunning);
    project.SetMouseActivity(settings.mouse ? 1 : 0);
    project.SetKeybActivity(settings.keyboard ? 1 : 0);
    project.SetRunning(false);
    project.SetTimeWorked(0);
    project.SetTimeNow(0);
}

bool AppendNewName(QStringList& list, const QString& name)
{
    if (name.isEmpty() || list.contains(name, Qt::CaseSensitive)) {
        return false;
    }
    list.append(name);
    return true;
}

QString ProgramNameOfFile(const QString& path)
{
    // canonicalFilePath is empty for a file that does not exist; the path is then used as given.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    const QString fileName = QFileInfo(resolved.isEmpty() ? path : resolved).fileName();
    // With no dot indexOf gives -1 and left(-1) keeps the whole name; "app.tar.gz" gives "app".
    return fileName.left(fileName.indexOf(QLatin1Char('.')));
}

void SortPickerRows(QStringList& rows)
{
    std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        // "bash" and "Bash" are equal ignoring case, so exact text decides and "Bash" comes first;
        // "Xorg" still follows both.
        return folded != 0 ? folded < 0 : a < b;
    });
}

QStringList RunningPickerRows(const QStringList& running)
{
    QStringList rows = running;
    // Keeps the first copy of each name, since several processes can share one name.
    rows.removeDuplicates();
    SortPickerRows(rows);
    return rows;
}

QStringList PredefinedPickerRows(const TXMLAppDBType& apps)
{
    QStringList rows;
    for (const TXMLAppEntryType& app : apps) {
        rows.append(app.Name());
    }
    SortPickerRows(rows);
    return rows;
}

QString PredefinedExeName(const TXMLAppDBType& apps, const QString& name)
{
    for (const TXMLAppEntryType& app : apps) {
        if (app.Name() == name) {
            return app.ExeName();
        }
    }
    return QStringLiteral("[error]");
}
