#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

// What the program was asked for on its command line; read before any display is opened.
struct TCommandLine
{
    enum class Request
    {
        Run,
        Help,
        Version,
        Export, // --export: the work sessions to stdout, without a display
        Invalid, // an unknown option or argument: the usage goes to stderr
    };
    Request request = Request::Run;
    // --minimized, or the word "minimize" that autostart entries written by earlier versions pass.
    bool minimized = false;
    QString error; // what was wrong, for Invalid
    // For Export, as typed: checked when the export runs. Empty when not given.
    QString exportFormat;
    QString exportFrom;
    QString exportTo;
    QString exportDocument;
};

// arguments: as the program got them, its own name first.
TCommandLine ParseCommandLine(const QStringList& arguments);

// Answers every request but Run and Export on the given streams and returns the exit status: 0 after the help or the
// version, 1 when they could not be written (a full or closed stdout), 2 for an invalid command line. -1 for Run and
// Export.
int AnswerCommandLine(const TCommandLine& commandLine, const QString& version, std::FILE* out, std::FILE* err);
