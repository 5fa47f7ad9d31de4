/*
 * Tests a list of program names kept as Name children of a project's ProgramsRunning or
 * ProgramsNotRunning element. Each test edits the list with Add, Insert, Delete or Clear. It then
 * checks the names read back through Names and the bytes that Markup writes against Written of the
 * expected markup. The checks show three things: other children such as Comment keep their place,
 * the two lists of one project are separate elements, and an index out of range throws
 * std::out_of_range without changing the count.
 */
#include "config/config_document.h"
#include "config_test_util.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Copies the list into a QStringList by iterating it, so that a whole list compares in one
// EXPECT_EQ.
QStringList Names(const TXMLNameList& list)
{
    QStringList names;
    for (const QString& name : list) {
        names += name;
    }
    return names;
}

TEST(NameList, AddInsertDeleteAndClearKeepOtherChildren)
{
    const auto document = DocumentOf("<Config><WorkTime><Project><ProgramsRunning><Name>kate</Name><Comment/>"
                                     "</ProgramsRunning></Project></WorkTime></Config>");
    const TXMLProgramsRunningType programs = document->Root().WorkTime().Items(0).ProgramsRunning();

    programs.Add(QStringLiteral("konsole"));
    EXPECT_EQ(programs.Items(programs.Count() - 1), QStringLiteral("konsole"));
    programs.Insert(0, QStringLiteral("gimp"));
    // Insert takes an index from 0 up to Count. Here Count is 3 (gimp, kate, konsole), so vim goes
    // to the end.
    programs.Insert(3, QStringLiteral("vim"));
    EXPECT_EQ(programs.Count(), 4);
    EXPECT_EQ(Names(programs), QStringList({ "gimp", "kate", "konsole", "vim" }));
    EXPECT_EQ(programs.Items(2), QStringLiteral("konsole"));

    programs.Delete(1);
    EXPECT_EQ(Names(programs), QStringList({ "gimp", "konsole", "vim" }));
    // Deleting kate leaves Comment where it was. gimp was inserted before it, and the names added
    // later follow it.
    EXPECT_EQ(document->Markup(),
        Written("<Config><WorkTime><Project><ProgramsRunning><Name>gimp</Name><Comment/><Name>konsole</Name>"
                "<Name>vim</Name></ProgramsRunning></Project></WorkTime></Config>"));

    // Clear removes only the Name children; the Comment child stays.
    programs.Clear();
    EXPECT_EQ(programs.Count(), 0);
    EXPECT_EQ(document->Markup(),
        Written("<Config><WorkTime><Project><ProgramsRunning><Comment/></ProgramsRunning></Project></WorkTime>"
                "</Config>"));
}

TEST(NameList, BothListsOfAProjectAreSeparateElements)
{
    const auto document = DocumentOf("<Config><WorkTime><Project/></WorkTime></Config>");
    const TXMLProjectType project = document->Root().WorkTime().Items(0);

    project.ProgramsNotRunning().Add(QStringLiteral("steam"));
    // The '<' in this name must be escaped as &lt; in the markup and come back unescaped when
    // read.
    project.ProgramsRunning().Add(QStringLiteral("a<b"));

    EXPECT_EQ(Names(project.ProgramsRunning()), QStringList({ "a<b" }));
    EXPECT_EQ(Names(project.ProgramsNotRunning()), QStringList({ "steam" }));
    // ProgramsNotRunning was created first, so it is written before ProgramsRunning.
    EXPECT_EQ(document->Markup(),
        Written("<Config><WorkTime><Project><ProgramsNotRunning><Name>steam</Name></ProgramsNotRunning>"
                "<ProgramsRunning><Name>a&lt;b</Name></ProgramsRunning></Project></WorkTime></Config>"));
}

TEST(NameList, IndexesOutOfRangeThrow)
{
    const auto document = DocumentOf("<Config><WorkTime><Project><ProgramsRunning><Name>kate</Name>"
                                     "</ProgramsRunning></Project></WorkTime></Config>");
    const TXMLProgramsRunningType programs = document->Root().WorkTime().Items(0).ProgramsRunning();
    EXPECT_THROW(programs.Items(1), std::out_of_range);
    EXPECT_THROW(programs.Delete(-1), std::out_of_range);
    // Insert accepts indexes up to Count, which is 1 here, so 2 is the first index out of range.
    EXPECT_THROW(programs.Insert(2, QStringLiteral("x")), std::out_of_range);
    // None of the failed calls changed the list.
    EXPECT_EQ(programs.Count(), 1);
}

} // namespace
