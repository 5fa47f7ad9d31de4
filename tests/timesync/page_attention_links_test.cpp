/*
 * Tests ToolDesktopLauncher with a temporary folder as its only search path, filled per case with
 * small shell scripts named like settings programs. Choose must take the program that matches the
 * desktop name, otherwise the first installed one in the tool list's order, and an empty program
 * when none is present. Opening must start the program detached with its arguments, and return
 * false rather than throw when nothing is installed.
 */
#include "controller_fixture.h"
#include "platform/linux/tool_desktop_launcher.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// The "Attention" frame's links on Linux: which settings program the launcher picks from a folder of stand-ins,
// and that it really starts it with its arguments.
struct AttentionLinksTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QCoreApplication>(); }

    QTemporaryDir bin;

    // A stand-in that writes its arguments, one a line, to a file named after it.
    void Install(const QString& program)
    {
        QFile file(bin.filePath(program));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // $0 is the script's own path, so the arguments land in <program>.ran next to it, one per
        // line.
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.ran\"\n");
        file.close();
        // Without owner execute permission the script could not be run.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ToolDesktopLauncher Launcher(const char* desktop) const
    {
        // The temporary folder is the only path searched, so programs installed on the machine
        // cannot change the cases.
        return ToolDesktopLauncher({ bin.path() }, QString::fromLatin1(desktop));
    }
};

} // namespace

TEST_F(AttentionLinksTest, PicksTheCurrentDesktopsProgramElseTheFirstInstalled)
{
    struct Case
    {
        const char* name;
        QStringList installed;
        const char* desktop;
        bool network;
        const char* program; // "" when none
        QStringList arguments;
    };
    const QString gnome = QStringLiteral("gnome-control-center");
    const QString plasma = QStringLiteral("systemsettings");
    const QString editor = QStringLiteral("nm-connection-editor");
    const Case cases[] = {
        { "GNOME date and time", { gnome, plasma }, "GNOME", false, "gnome-control-center", { "datetime" } },
        { "Plasma date and time", { gnome, plasma }, "KDE", false, "systemsettings", { "kcm_clock" } },
        { "desktop list names Plasma", { gnome, plasma }, "X-Custom:KDE", false, "systemsettings", { "kcm_clock" } },
        { "unknown desktop takes the first", { plasma, gnome }, "Sway", false, "gnome-control-center", { "datetime" } },
        { "older Plasma module", { QStringLiteral("kcmshell5") }, "", false, "kcmshell5", { "clock" } },
        { "nothing installed", {}, "GNOME", false, "", {} },
        { "GNOME network", { editor, gnome }, "GNOME", true, "gnome-control-center", { "network" } },
        { "network editor anywhere else", { editor, gnome }, "XFCE", true, "nm-connection-editor", {} },
        { "Plasma network", { editor, plasma }, "KDE", true, "systemsettings", { "kcm_networkmanagement" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying and recreating the folder keeps scripts from earlier cases from being found.
        ASSERT_TRUE(QDir(bin.path()).removeRecursively() && QDir().mkpath(bin.path()));
        for (const QString& program : c.installed) {
            Install(program);
        }
        const ToolDesktopLauncher launcher = Launcher(c.desktop);
        const DesktopTool tool
            = launcher.Choose(c.network ? ToolDesktopLauncher::NetworkTools() : ToolDesktopLauncher::DateTimeTools());
        // The expected program is the full path inside the folder, or an empty string for the case
        // with nothing installed.
        const QString expected = *c.program ? bin.filePath(QString::fromLatin1(c.program)) : QString();
        EXPECT_EQ(tool.program.toStdString(), expected.toStdString());
        EXPECT_EQ(tool.arguments, c.arguments);
    }
}

TEST_F(AttentionLinksTest, StartsTheProgramDetachedWithItsArguments)
{
    Install(QStringLiteral("gnome-control-center"));
    ToolDesktopLauncher launcher = Launcher("GNOME");
    ASSERT_TRUE(launcher.OpenDateTimeSettings());
    QFile ran(bin.filePath(QStringLiteral("gnome-control-center.ran")));
    // The detached script writes its file on its own schedule. The size check waits past the
    // moment when the shell redirection has created the file but printf has not yet written to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.exists() && ran.size() > 0; }, 30000));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll(), QByteArray("datetime\n"));
}

TEST_F(AttentionLinksTest, NothingToStartIsReportedNotThrown)
{
    ToolDesktopLauncher launcher = Launcher("GNOME");
    // With an empty folder, both openings return false instead of throwing.
    EXPECT_FALSE(launcher.OpenDateTimeSettings());
    EXPECT_FALSE(launcher.OpenNetworkSettings());
}
