/*
 * Turns the program's arguments into a TCommandLine request, and answers help, version and invalid
 * requests by writing text; Run and Export are left to the caller. ParseCommandLine applies a
 * fixed precedence: help, then version, then export. Export-only options without --export are an
 * error, and so is any positional word other than the old form of the minimize switch.
 * AnswerCommandLine returns an exit code, or -1 when the program should carry on.
 */
#include "app/command_line.h"

#include <QCommandLineParser>

namespace {

const char UsageText[] = "Usage: zentrova [--minimized]\n"
                         "       zentrova --export FORMAT [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--document FILE]\n"
                         "A personal time-management program: work timers, alarms, world clocks, clock sounds and\n"
                         "time synchronization, in one window and a tray icon.\n\n"
                         "  --minimized      start hidden in the tray when \"Minimize on startup\" is set\n"
                         "                   (\"minimize\" without dashes is accepted too)\n"
                         "  --export FORMAT  write the work sessions to standard output and exit, without a display;\n"
                         "                   FORMAT is csv, ics, json or timewarrior\n"
                         "  --from DATE      only sessions that overlap this local date or later (whole sessions)\n"
                         "  --to DATE        only sessions that overlap this local date or earlier\n"
                         "  --document FILE  read FILE instead of the program's Config.xml (only read, never written,\n"
                         "                   so an export works while the program runs)\n"
                         "  -h, --help       show this text and exit\n"
                         "  --version        show the version and exit\n";

// The old spelling of --minimized, accepted as a bare word.
const QString LegacyMinimize = QStringLiteral("minimize");

// Writes text and makes sure it reached the stream: a full disk or a closed pipe is an error.
bool WriteAll(std::FILE* stream, const QByteArray& text)
{
    // A short write, a failed flush or the stream's error flag each count as failure.
    return std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream)
        == static_cast<std::size_t>(text.size())
        && std::fflush(stream) == 0 && !std::ferror(stream);
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption minimized(QStringLiteral("minimized"));
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringLiteral("version"));
    // A value name makes each of these options take an argument; the descriptions stay empty, as
    // help is answered from UsageText.
    const QCommandLineOption exportFormat(QStringLiteral("export"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption from(QStringLiteral("from"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption to(QStringLiteral("to"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption document(QStringLiteral("document"), QString(), QStringLiteral("FILE"));
    parser.addOptions({ minimized, help, version, exportFormat, from, to, document });
    TCommandLine result;
    // parse, unlike process, neither prints nor exits; unknown options and missing values come
    // back through errorText.
    if (!parser.parse(arguments)) {
        result.request = TCommandLine::Request::Invalid;
        result.error = parser.errorText();
        return result;
    }
    const QStringList words = parser.positionalArguments();
    for (const QString& word : words) {
        // Only the legacy word may stand as a positional argument: "zentrova minimize" runs
        // minimized, while "zentrova start" is invalid.
        if (word != LegacyMinimize) {
            result.request = TCommandLine::Request::Invalid;
            result.error = QStringLiteral("Unexpected argument '%1'.").arg(word);
            return result;
        }
    }
    // Help takes precedence over everything else, so "--help --export csv" shows the usage.
    if (parser.isSet(help)) {
        result.request = TCommandLine::Request::Help;
    } else if (parser.isSet(version)) {
        result.request = TCommandLine::Request::Version;
    } else if (parser.isSet(exportFormat)) {
        result.request = TCommandLine::Request::Export;
        result.exportFormat = parser.value(exportFormat);
        result.exportFrom = parser.value(from);
        result.exportTo = parser.value(to);
        result.exportDocument = parser.value(document);
    } else if (parser.isSet(from) || parser.isSet(to) || parser.isSet(document)) {
        result.request = TCommandLine::Request::Invalid;
        result.error = QStringLiteral("--from, --to and --document go with --export.");
        return result;
    }
    // Reached by every valid request; any positional word left at this point is the legacy word,
    // so either form sets minimized.
    result.minimized = parser.isSet(minimized) || !words.isEmpty();
    return result;
}

int AnswerCommandLine(const TCommandLine& commandLine, const QString& version, std::FILE* out, std::FILE* err)
{
    switch (commandLine.request) {
    case TCommandLine::Request::Run:
    case TCommandLine::Request::Export:
        // -1 tells the caller to go on to the window or the export.
        return -1;
    case TCommandLine::Request::Help:
        return WriteAll(out, QByteArray(UsageText)) ? 0 : 1;
    case TCommandLine::Request::Version:
        return WriteAll(out, "zentrova " + version.toUtf8() + '\n') ? 0 : 1;
    case TCommandLine::Request::Invalid:
        // The message and then the usage go to err; the exit code is 2 whether or not the write
        // succeeds.
        WriteAll(err, "zentrova: " + commandLine.error.toUtf8() + '\n' + UsageText);
        return 2;
    }
    // Covers a request value outside the listed enumerators.
    return 2;
}
