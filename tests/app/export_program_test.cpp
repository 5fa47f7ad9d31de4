// The real program's --export, run without any display: exit codes, and stdout holding only the export.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// 15 January 2026 10:00 to 12:30 in Berlin, then one across the end of 31 January.
const QByteArray Document
    = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config><WorkTime><Project><Title>Caf\xc3\xa9, \"A\"</Title>"
      "<Kind>0</Kind><Status>0</Status><TimeWorked>0</TimeWorked><TimeNow>0</TimeNow><WorkSessions>"
      "<ASession><Started>46037.41666666666</Started><Finished>46037.52083333333</Finished></ASession>"
      "<ASession><Started>46053.95833333333</Started><Finished>46054.04166666667</Finished></ASession>"
      "</WorkSessions></Project></WorkTime></Config>\n";

// The expected CSV has a header, then one row per session, with CRLF line ends. The comma and
// quotes in the title force quoting, with inner quotes doubled. Times carry the +01:00 offset of
// the zone set in Run, and seconds are the session lengths: 10:00 to 12:30 is 9000, and 23:00 to
// 01:00 is 7200.
const QByteArray BothSessions
    = "project,start,end,seconds\r\n"
      "\"Caf\xc3\xa9, \"\"A\"\"\",2026-01-15T10:00:00+01:00,2026-01-15T12:30:00+01:00,9000\r\n"
      "\"Caf\xc3\xa9, \"\"A\"\"\",2026-01-31T23:00:00+01:00,2026-02-01T01:00:00+01:00,7200\r\n";

class ExportProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both temporary folders must exist. home becomes the child's HOME, and programFolder
        // holds the copied program.
        ASSERT_TRUE(home.isValid() && programFolder.isValid());
        // A copy of the program in a folder without a document, so it looks in the user's folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZEN_PROGRAM_FILE), programFolder.filePath(QStringLiteral("zentrova"))));
        // Creates the config folder under the fake home, where the program reads when no document
        // sits beside it, then writes the sample document there.
        ASSERT_TRUE(QDir().mkpath(DataFolder()));
        WriteDocument(DataFolder() + QStringLiteral("Config.xml"), Document);
    }

    // Ends with a slash so callers can append a file name directly.
    QString DataFolder() const { return home.path() + QStringLiteral("/.config/Zentrova/"); }

    static void WriteDocument(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Comparing against the size catches a short write, which would leave a truncated document
        // for the program to read.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // status is the exit code, or -1 when the process hung or did not exit normally.
    struct TRun
    {
        int status;
        QByteArray out;
        QByteArray err;
    };

    // output: where stdout goes, or empty to read it.
    TRun Run(const QStringList& arguments, const QString& output = {})
    {
        QProcess process;
        // With an output file set, QProcess sends stdout there, so readAllStandardOutput later
        // returns nothing.
        if (!output.isEmpty()) {
            process.setStandardOutputFile(output);
        }
        // Removing every display variable makes the run headless, which proves --export needs no
        // display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // HOME and XDG_CONFIG_HOME point at the temporary home, so the program can only find the
        // sample document.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        // A fixed zone makes the offsets in the expected rows independent of the machine running
        // the tests.
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
        process.setProcessEnvironment(env);
        process.start(programFolder.filePath(QStringLiteral("zentrova")), arguments);
        // Waits at most 30 s. A hung program is killed and reported as -1 with empty output.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return TRun { -1, {}, {} };
        }
        // A crash maps to -1 so it can never pass for exit code 0.
        return TRun { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError() };
    }

    QTemporaryDir home;
    QTemporaryDir programFolder;
};

TEST_F(ExportProgram, WritesTheUsersDocumentWithoutTouchingIt)
{
    const TRun run = Run({ QStringLiteral("--export"), QStringLiteral("csv") });
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, BothSessions);
    EXPECT_EQ(run.err, QByteArray());
    // only read: no backup, no lock, no temporary file beside it, the bytes unchanged
    EXPECT_EQ(QDir(DataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("Config.xml") });
    QFile file(DataFolder() + QStringLiteral("Config.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Document);
}

TEST_F(ExportProgram, KeepsTheSessionsThatOverlapTheDates)
{
    // the second session begins on 31 January and ends on 1 February: either date brings it whole
    const struct
    {
        QStringList range;
        int rows;
    } cases[] = {
        { { "--from", "2026-01-15", "--to", "2026-01-15" }, 1 },
        { { "--from", "2026-02-01" }, 1 },
        { { "--to", "2026-01-31" }, 2 },
        { { "--from", "2026-01-16", "--to", "2026-01-30" }, 0 },
    };
    // A session is kept whole when it overlaps the range. One boundary catches only the first
    // session, and the last case falls between the two sessions and keeps none.
    for (const auto& c : cases) {
        const TRun run = Run(QStringList { QStringLiteral("--export"), QStringLiteral("csv") } + c.range);
        EXPECT_EQ(run.status, 0) << c.range.join(' ').toStdString();
        // stdout holds one CRLF per row plus one for the header, hence rows + 1.
        EXPECT_EQ(run.out.count("\r\n"), c.rows + 1) << c.range.join(' ').toStdString();
    }
}

TEST_F(ExportProgram, EveryFormatFromAChosenDocument)
{
    const QString other = home.filePath(QStringLiteral("other.xml"));
    WriteDocument(other, Document);
    const struct
    {
        const char* format;
        const char* begins;
    } cases[] = { { "csv", "project,start" }, { "ics", "BEGIN:VCALENDAR\r\n" }, { "json", "[\n{\"project\":" },
        { "timewarrior", "[\n{\"start\":\"20260115T090000Z\"" } };
    // Only the opening bytes of each format are checked. --document points the program at a copy
    // outside the config folder.
    for (const auto& c : cases) {
        const TRun run
            = Run({ QStringLiteral("--export"), QString::fromLatin1(c.format), QStringLiteral("--document"), other });
        EXPECT_EQ(run.status, 0) << c.format << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(c.begins)) << c.format << run.out.left(80).toStdString();
        EXPECT_EQ(run.err, QByteArray()) << c.format;
    }
}

TEST_F(ExportProgram, RefusesWithOneLineAndNothingOnStdout)
{
    const QString damaged = home.filePath(QStringLiteral("damaged.xml"));
    WriteDocument(damaged, "<Config><WorkTime>");
    // Each case must fail before any output: an unknown format, a malformed date, an impossible
    // day, a range ending before it starts, a missing document and a truncated one.
    const QStringList cases[] = {
        { "--export", "xml" },
        { "--export", "csv", "--from", "2026-1-5" },
        { "--export", "csv", "--to", "2026-02-30" },
        { "--export", "csv", "--from", "2026-02-02", "--to", "2026-02-01" },
        { "--export", "csv", "--document", home.filePath(QStringLiteral("missing.xml")) },
        { "--export", "csv", "--document", damaged },
    };
    for (const QStringList& arguments : cases) {
        const TRun run = Run(arguments);
        const std::string trace = arguments.join(' ').toStdString();
        // Status 2 marks refused input, distinct from the 1 returned for a failed write in
        // AFullStdoutIsAFailure.
        EXPECT_EQ(run.status, 2) << trace;
        EXPECT_EQ(run.out, QByteArray()) << trace;
        EXPECT_TRUE(run.err.startsWith("zentrova: ")) << trace << run.err.toStdString();
        // Exactly one newline, so the whole message is a single line prefixed with the program
        // name.
        EXPECT_EQ(run.err.count('\n'), 1) << trace << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith('\n')) << trace;
    }
}

TEST_F(ExportProgram, AFullStdoutIsAFailure)
{
    // /dev/full opens but fails every write, so the export itself fails and must end with status
    // 1.
    const TRun run = Run({ QStringLiteral("--export"), QStringLiteral("csv") }, QStringLiteral("/dev/full"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
}

TEST_F(ExportProgram, NoDocumentAtAllCreatesNothing)
{
    // With the config folder gone there is no document. The program must refuse with 2 and must
    // not create the folder.
    ASSERT_TRUE(QDir(DataFolder()).removeRecursively());
    const TRun run = Run({ QStringLiteral("--export"), QStringLiteral("json") });
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_FALSE(QFileInfo::exists(DataFolder()));
}

} // namespace
