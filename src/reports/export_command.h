#pragma once

#include <QString>
#include <QTimeZone>

#include <cstdio>

class Clock;

// What `zentrova --export` was asked for, as typed.
struct TExportRequest
{
    QString format;
    QString from; // YYYY-MM-DD, or empty for no lower bound
    QString to; // YYYY-MM-DD, or empty for no upper bound
    QString document; // the file to read
};

// Reads the document (only reads it: no lock, no save, no backup) and writes the work sessions that overlap the
// local dates from..to, whole and oldest first, in the format to out. Returns the exit status: 0 when written;
// 1, with one line on err, when out did not take it (a full disk, a closed pipe); 2, with one line on err and nothing
// on out, for an unknown format, a bad date, from after to, or an unreadable document.
int RunExport(const TExportRequest& request, const Clock& clock, const QTimeZone& zone, std::FILE* out, std::FILE* err);
