/*
 * Tests the XDG autostart writer in several ways. It checks how Exec arguments are quoted and how
 * desktop strings are escaped. It covers how the entry file is written, skipped when unchanged,
 * rewritten and removed, and how a turned-off entry is recognised. Each fixture builds an
 * XdgAutoStarter over a fresh temporary directory, with a user autostart folder and a separate
 * system folder, so no real configuration is touched. Written entries are also checked by running
 * desktop-file-validate as a child process. When that tool is absent, Validate returns a message
 * instead of an empty string, so the validity checks fail rather than pass silently.
 */
#include "platform/linux/xdg_auto_starter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unreadable or missing file reads as an empty string, so it never equals an expected entry
// text.
QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// desktop-file-validate's verdict on a file: empty when valid, else what it says.
QString Validate(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty()) {
        return QStringLiteral("desktop-file-validate is missing (scripts/install-deps --tests)");
    }
    QProcess process;
    process.start(tool, { path });
    process.waitForFinished();
    const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // Standard output and standard error are joined. The file passes only if the exit code is 0
    // and the word "error" appears nowhere, so output that is only warnings still counts as valid.
    return process.exitCode() == 0 && !output.contains(QStringLiteral("error")) ? QString() : output;
}

TEST(QuoteExecArgument, Table)
{
    // A plain path stays bare. A space, or any of the quote, backtick, dollar or backslash, forces
    // double quotes, and those four characters each get a backslash. A percent sign is doubled
    // whether or not the path is quoted. Non-ASCII passes unchanged, and an empty argument becomes
    // an empty pair of quotes.
    const std::pair<const char*, const char*> cases[] = {
        { "/usr/bin/zentrova", "/usr/bin/zentrova" },
        { "/opt/my apps/zentrova", "\"/opt/my apps/zentrova\"" },
        { "/opt/a\"b/zentrova", "\"/opt/a\\\"b/zentrova\"" },
        { "/opt/a`b/zentrova", "\"/opt/a\\`b/zentrova\"" },
        { "/opt/$HOME/zentrova", "\"/opt/\\$HOME/zentrova\"" },
        { "/opt/a\\b/zentrova", "\"/opt/a\\\\b/zentrova\"" },
        { "/opt/100%/zentrova", "/opt/100%%/zentrova" },
        { "/opt/100% sure/zentrova", "\"/opt/100%% sure/zentrova\"" },
        { "/opt/Zeiterfassung-äöü/zentrova", "/opt/Zeiterfassung-äöü/zentrova" },
        { "", "\"\"" },
    };
    for (const auto& [argument, quoted] : cases) {
        EXPECT_EQ(QuoteExecArgument(QString::fromUtf8(argument)), QString::fromUtf8(quoted)) << argument;
    }
}

TEST(EscapeDesktopString, BackslashesAndBreaks)
{
    // Each backslash is doubled, so two become four, while the surrounding double quotes pass
    // through. A newline and a tab become the two-character sequences \n and \t.
    EXPECT_EQ(EscapeDesktopString(QStringLiteral("\"a\\\\b\"")), QStringLiteral("\"a\\\\\\\\b\""));
    EXPECT_EQ(EscapeDesktopString(QStringLiteral("a\nb\tc")), QStringLiteral("a\\nb\\tc"));
}

struct AutoStarterTest : ::testing::Test
{
    // The temporary directory is deleted with the fixture. The autostart folder beneath it is not
    // created here, so the first registration must create it.
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/config/autostart");
    QString entry = folder + QStringLiteral("/zentrova.desktop");

    // The system folder dir/system is never created, so lookups there find nothing.
    XdgAutoStarter Starter(const QString& executable = QStringLiteral("/opt/zentrova/bin/zentrova"))
    {
        return XdgAutoStarter(folder, dir.path() + QStringLiteral("/system"), executable);
    }
};

TEST_F(AutoStarterTest, WritesAValidEntryCreatingTheFolder)
{
    XdgAutoStarter starter = Starter();
    // An empty string means success; any other text is the error to show.
    ASSERT_EQ(starter.RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("--minimized")), QString());
    // Exec is the executable followed by the arguments verbatim, TryExec is the executable alone,
    // and the remaining keys are fixed, in this order.
    EXPECT_EQ(Read(entry),
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Zentrova\nExec=/opt/zentrova/bin/zentrova --minimized\n"
                       "TryExec=/opt/zentrova/bin/zentrova\nIcon=example.mirabeck.Zentrova\nTerminal=false\n"
                       "X-GNOME-Autostart-Delay=5\nX-KDE-autostart-after=panel\n"));
    EXPECT_EQ(Validate(entry), QString());
}

TEST_F(AutoStarterTest, EveryAwkwardPathGivesAValidEntry)
{
    // The paths mix characters that need quoting or escaping, such as a space, quote, backtick,
    // dollar, backslash and percent, plus non-ASCII. Every round overwrites the same entry file.
    const char* paths[] = { "/opt/my apps/zen\"tr`o$va", "/opt/back\\slash/100%/zentrova", "/opt/äöü €/zentrova" };
    for (const char* path : paths) {
        XdgAutoStarter starter = Starter(QString::fromUtf8(path));
        ASSERT_EQ(starter.RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("minimize")), QString());
        EXPECT_EQ(Validate(entry), QString()) << path;
    }
}

TEST_F(AutoStarterTest, ANewPathRewritesAnUnchangedOneIsLeftAlone)
{
    ASSERT_EQ(Starter().RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("minimize")), QString());
    // The entry is backdated so that any rewrite would show up as a later modification time. The
    // file is opened first because setFileTime needs an open file.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Same executable and arguments as before, so the content would be identical and the file is
    // left untouched.
    ASSERT_EQ(Starter().RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("minimize")), QString());
    EXPECT_EQ(QFileInfo(entry).lastModified(), old); // not written again

    // A different executable changes Exec, so the entry is written again.
    ASSERT_EQ(Starter(QStringLiteral("/home/me/zentrova"))
                  .RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("minimize")),
        QString());
    EXPECT_TRUE(Read(entry).contains(QStringLiteral("\nExec=/home/me/zentrova minimize\n")));
}

TEST_F(AutoStarterTest, UnregisterRemovesTheEntryAndAMissingOneIsFine)
{
    XdgAutoStarter starter = Starter();
    ASSERT_EQ(starter.RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("minimize")), QString());
    EXPECT_EQ(starter.UnregisterAutoStart(QStringLiteral("Zentrova"), true), QString());
    EXPECT_FALSE(QFileInfo::exists(entry));
    // Removing an entry that no longer exists still reports success.
    EXPECT_EQ(starter.UnregisterAutoStart(QStringLiteral("Zentrova"), true), QString());
}

TEST_F(AutoStarterTest, WhatIsInTheWayIsReported)
{
    XdgAutoStarter starter = Starter();
    ASSERT_TRUE(QDir().mkpath(entry)); // a folder in place of the entry
    // With a directory at the entry's path, both writing and removing must return an error text.
    EXPECT_NE(starter.RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("minimize")), QString());
    EXPECT_NE(starter.UnregisterAutoStart(QStringLiteral("Zentrova"), true), QString());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // With a plain file where the autostart folder should be, the folder cannot be created and
    // registration must fail.
    QFile file(folder); // a file in place of the folder
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_NE(starter.RegisterAutoStart(QStringLiteral("Zentrova"), true, QStringLiteral("minimize")), QString());
}

TEST(DesktopEntryTurnedOff, Table)
{
    // An entry is off when its [Desktop Entry] group has Hidden=true or
    // X-GNOME-Autostart-enabled=false. Spaces around the equals sign and CRLF endings are
    // tolerated. Commented lines, keys in another group, keys or values that merely contain the
    // words, and empty text all leave it on.
    const std::pair<const char*, bool> cases[] = {
        { "[Desktop Entry]\nExec=zentrova\n", false },
        { "[Desktop Entry]\nExec=zentrova\nHidden=true\n", true },
        { "[Desktop Entry]\nHidden = true\n", true },
        { "[Desktop Entry]\r\nHidden=true\r\n", true },
        { "[Desktop Entry]\nHidden=false\n", false },
        { "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", true },
        { "[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", false },
        { "[Desktop Entry]\n#Hidden=true\n", false },
        { "[Desktop Entry]\nExec=zentrova\n[Desktop Action New]\nHidden=true\n", false },
        { "[Desktop Entry]\nX-Hidden=true\nName=Hidden=true\n", false },
        { "", false },
    };
    for (const auto& [text, off] : cases) {
        EXPECT_EQ(DesktopEntryTurnedOff(QByteArray(text)), off) << text;
    }
}

TEST_F(AutoStarterTest, OnWhileAReadableEntryIsNotTurnedOff)
{
    XdgAutoStarter starter = Starter();
    const QString name = QStringLiteral("Zentrova");
    EXPECT_FALSE(starter.IsAutoStartOn(name, true));
    ASSERT_EQ(starter.RegisterAutoStart(name, true, QStringLiteral("--minimized")), QString());
    EXPECT_TRUE(starter.IsAutoStartOn(name, true));
    // The second argument false selects the system folder, which holds no entry here.
    EXPECT_FALSE(starter.IsAutoStartOn(name, false)); // the system folder holds none
    {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The written entry ends with a newline, so the appended line forms its own key in the
        // same group.
        ASSERT_EQ(file.write("Hidden=true\n"), 12);
    }
    EXPECT_FALSE(starter.IsAutoStartOn(name, true));
    ASSERT_EQ(starter.UnregisterAutoStart(name, true), QString());
    // A directory cannot be read as an entry, so autostart counts as off.
    ASSERT_TRUE(QDir().mkpath(entry)); // a folder in its place
    EXPECT_FALSE(starter.IsAutoStartOn(name, true));
}

TEST_F(AutoStarterTest, EveryUserMeansTheSystemFolder)
{
    // With false the entry lives in the system folder, and here the name maps to its lower-cased
    // form plus .desktop.
    EXPECT_EQ(Starter().EntryPath(QStringLiteral("Zentrova"), false),
        dir.path() + QStringLiteral("/system/zentrova.desktop"));
}

} // namespace

// The launcher file installed with the program, whose path comes from the ZEN_LAUNCHER_FILE macro,
// must pass the same validator.
TEST(Launcher, IsAValidDesktopEntry)
{
    EXPECT_EQ(Validate(QStringLiteral(ZEN_LAUNCHER_FILE)), QString());
}
