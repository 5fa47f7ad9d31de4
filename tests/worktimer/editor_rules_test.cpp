// The editor's list rules: adding names, browsed files, the picker's rows and predefined names.
#include "config/config_document.h"
#include "worktimer/timer_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// AppendNewName returns whether it added the name. It compares exactly, so a repeat adds nothing,
// and an empty name adds nothing either. The list keeps the order of insertion.
TEST(EditorRulesTest, TypedAndPickedNamesAreAddedOnce)
{
    QStringList list { QStringLiteral("notepad") };
    EXPECT_TRUE(AppendNewName(list, QStringLiteral("Notepad"))); // exact comparison: a second row
    EXPECT_FALSE(AppendNewName(list, QStringLiteral("notepad")));
    EXPECT_FALSE(AppendNewName(list, QString()));
    EXPECT_EQ(list, QStringList({ QStringLiteral("notepad"), QStringLiteral("Notepad") }));
}

// This test needs a real file and a real symbolic link, because the expected name comes from the
// file the link points to.
TEST(EditorRulesTest, ABrowsedFileIsNamedByTheFileItResolvesTo)
{
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/soffice.bin");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(target, dir.path() + QStringLiteral("/libreoffice")));
    // The link is named libreoffice, but the result comes from its target soffice.bin, cut at the
    // first dot.
    EXPECT_EQ(ProgramNameOfFile(dir.path() + QStringLiteral("/libreoffice")), QStringLiteral("soffice"));
    // The expected "my" shows that everything from the first dot on is dropped, not just the last
    // extension; the path need not exist.
    EXPECT_EQ(ProgramNameOfFile(QStringLiteral("/opt/tools/my.tool.exe")), QStringLiteral("my"));
    EXPECT_EQ(ProgramNameOfFile(QStringLiteral("/usr/bin/sleep")), QStringLiteral("sleep"));
    // A name that starts with a dot has nothing before that dot, so the result is empty.
    EXPECT_EQ(ProgramNameOfFile(QStringLiteral("/opt/tools/.hidden")), QString());
}

TEST(EditorRulesTest, PickerRowsAreUniqueAndSortedIgnoringCase)
{
    const QStringList running { QStringLiteral("bash"), QStringLiteral("Xorg"), QStringLiteral("bash"),
        QStringLiteral("Bash"), QStringLiteral("awk") };
    // Exact repeats collapse, so the two "bash" become one, while "Bash" and "bash" both stay. The
    // sort ignores case, so "Xorg" comes after both.
    EXPECT_EQ(RunningPickerRows(running),
        QStringList({ QStringLiteral("awk"), QStringLiteral("Bash"), QStringLiteral("bash"), QStringLiteral("Xorg") }));
}

TEST(EditorRulesTest, APredefinedNameGivesItsFirstEntrysProgram)
{
    const auto document = TConfigDocument::FromBytes(
        "<Config><AppDB><AppEntry><Name>Office</Name><ExeName>soffice</ExeName></AppEntry>"
        "<AppEntry><Name>Office</Name><ExeName>other</ExeName></AppEntry>"
        "<AppEntry><Name>gimp</Name><ExeName>gimp-2</ExeName></AppEntry></AppDB></Config>");
    const TXMLAppDBType apps = document->Root().AppDB();
    // The rows are entry names sorted with case ignored, and the repeated "Office" appears twice.
    EXPECT_EQ(PredefinedPickerRows(apps),
        QStringList({ QStringLiteral("gimp"), QStringLiteral("Office"), QStringLiteral("Office") }));
    // Two entries are named Office, and the first one in document order supplies the program.
    EXPECT_EQ(PredefinedExeName(apps, QStringLiteral("Office")), QStringLiteral("soffice"));
    // The name lookup is exact: "office" matches no entry, and the test expects the literal error
    // marker back.
    EXPECT_EQ(PredefinedExeName(apps, QStringLiteral("office")), QStringLiteral("[error]"));
}

TEST(EditorRulesTest, AManualTimerOpensWithEmptyListsAndUnreadableValuesAsNew)
{
    const auto document = TConfigDocument::FromBytes(
        "<Config><WorkTime><Project><Title>T</Title><Kind>0</Kind><MouseActivity>1</MouseActivity>"
        "<ProgramsRunning><Name>x</Name></ProgramsRunning></Project>"
        "<Project><Title>U</Title><Kind>bad</Kind></Project></WorkTime></Config>");
    // The first project is manual (Kind 0) but stores mouse activity and a running-program rule;
    // reading it as manual drops both.
    const TTimerSettings manual = ReadTimerSettings(document->Root().WorkTime().Items(0));
    EXPECT_FALSE(manual.automatic);
    EXPECT_TRUE(manual.running.isEmpty());
    EXPECT_FALSE(manual.mouse);
    // An unreadable Kind still gives usable settings: the title is kept and the timer counts as
    // manual.
    const TTimerSettings damaged = ReadTimerSettings(document->Root().WorkTime().Items(1));
    EXPECT_EQ(damaged.title, QStringLiteral("U"));
    EXPECT_FALSE(damaged.automatic);
}

TEST(EditorRulesTest, EveryShippedProgramNameIsOneTheScanCanReport)
{
    // The macro names the configuration file that ships, so the real program names are checked
    // rather than made-up ones.
    const auto document = TConfigDocument::LoadConfigDocument(QStringLiteral(ZEN_SHIPPED_CONFIG));
    const TXMLAppDBType apps = document->Root().AppDB();
    // An empty AppDB would let the loop below pass without checking anything, so at least one
    // entry is required.
    ASSERT_GT(apps.Count(), 0);
    for (const TXMLAppEntryType& app : apps) {
        const QString name = app.ExeName();
        // The scan cuts names at their first "." and keeps no folder: such a name would never match.
        EXPECT_FALSE(name.isEmpty() || name.contains(QLatin1Char('.')) || name.contains(QLatin1Char('/')))
            << app.Name().toStdString();
    }
}
