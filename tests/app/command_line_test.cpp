/*
 * Checks that ParseCommandLine turns an argument list, program name first, into a request with a
 * minimized flag, export options and an error text. It also checks that AnswerCommandLine prints
 * the version, the help or a complaint on the given streams and returns the exit status, or -1
 * when the program should go on to run. Temporary files take the place of stdout and stderr so
 * their text can be read back.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Request = TCommandLine::Request;

struct Case
{
    QStringList arguments;
    Request request;
    bool minimized;
};

TEST(CommandLine, ReadsTheOptionsAndRefusesWhatItDoesNotKnow)
{
    // Help wins over a preceding minimize yet keeps minimized true; --from, --to and --document
    // are refused without --export, and --export is refused without a format.
    const Case cases[] = {
        { {}, Request::Run, false },
        { { "--minimized" }, Request::Run, true },
        { { "minimize" }, Request::Run, true }, // what autostart entries of earlier versions pass
        { { "-h" }, Request::Help, false },
        { { "minimize", "--help" }, Request::Help, true },
        { { "--version" }, Request::Version, false },
        { { "--foo" }, Request::Invalid, false },
        { { "-x" }, Request::Invalid, false },
        { { "minimized" }, Request::Invalid, false },
        { { "--minimized=yes" }, Request::Invalid, false },
        { { "--export", "csv" }, Request::Export, false },
        { { "--export", "xml", "--from", "2026-01-01", "--to", "x", "--document", "a.xml" }, Request::Export, false },
        { { "--export" }, Request::Invalid, false }, // the format is missing
        { { "--from", "2026-01-01" }, Request::Invalid, false }, // only with --export
        { { "--document", "a.xml" }, Request::Invalid, false },
    };
    for (const Case& c : cases) {
        const TCommandLine line = ParseCommandLine(QStringList { QStringLiteral("zentrova") } + c.arguments);
        const std::string trace = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(line.request, c.request) << trace;
        // Invalid rows only need a non-empty error; minimized is compared only for the other rows.
        if (c.request == Request::Invalid) {
            EXPECT_FALSE(line.error.isEmpty()) << trace;
        } else {
            EXPECT_EQ(line.minimized, c.minimized) << trace;
        }
    }
}

TEST(CommandLine, KeepsTheExportOptionsAsTyped)
{
    const TCommandLine line = ParseCommandLine(
        { "zentrova", "--export", "ics", "--from", "2026-01-01", "--to", "2026-02-30", "--document", "/d/Config.xml" });
    EXPECT_EQ(line.request, Request::Export);
    EXPECT_EQ(line.exportFormat, "ics");
    EXPECT_EQ(line.exportFrom, "2026-01-01");
    EXPECT_EQ(line.exportTo, "2026-02-30"); // checked when the export runs, with one line of complaint
    EXPECT_EQ(line.exportDocument, "/d/Config.xml");
}

TCommandLine Asking(Request request)
{
    TCommandLine line;
    line.request = request;
    return line;
}

// Rewinds first, so each call returns everything written since the stream was opened, not only the
// latest answer.
std::string Written(std::FILE* stream)
{
    std::rewind(stream);
    std::string text;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(CommandLine, AnswersOnTheRightStreamWithTheRightStatus)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    // Run prints nothing and returns -1, so err is still empty when the version line is checked.
    EXPECT_EQ(AnswerCommandLine(Asking(Request::Run), QStringLiteral("1.2.3"), out, err), -1);
    EXPECT_EQ(AnswerCommandLine(Asking(Request::Version), QStringLiteral("1.2.3"), out, err), 0);
    EXPECT_EQ(Written(out), "zentrova 1.2.3\n");
    EXPECT_EQ(Written(err), "");

    const TCommandLine wrong = ParseCommandLine({ QStringLiteral("zentrova"), QStringLiteral("--foo") });
    // An unknown option gives status 2 and a complaint on err that names the option and carries
    // the usage line.
    EXPECT_EQ(AnswerCommandLine(wrong, QStringLiteral("1.2.3"), out, err), 2);
    const std::string complaint = Written(err);
    EXPECT_NE(complaint.find("foo"), std::string::npos) << complaint;
    EXPECT_NE(complaint.find("Usage: zentrova"), std::string::npos) << complaint;
    std::fclose(out);
    std::fclose(err);
}

TEST(CommandLine, AFullStdoutFailsTheHelp)
{
    // Every write to /dev/full fails, so help and version must return 1 rather than 0; the test is
    // skipped where the device is absent.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) {
        GTEST_SKIP() << "no /dev/full here";
    }
    EXPECT_EQ(AnswerCommandLine(Asking(Request::Help), QStringLiteral("1"), full, stderr), 1);
    EXPECT_EQ(AnswerCommandLine(Asking(Request::Version), QStringLiteral("1"), full, stderr), 1);
    std::fclose(full);
}

} // namespace
