/*
 * Checks the collection views of the config document: counting, indexing, adding, inserting,
 * deleting, removing, clearing and iterating items. Each test builds a document from literal
 * markup with DocumentOf and judges the result through its Markup bytes. ThreeAlarms gives an
 * Alarm list whose titles A, B and C make any change in order visible as one string through
 * Titles. The tests show that a collection reads only children with its item's element name, that
 * bad indexes throw std::out_of_range and leave the document as it was, and that item records stay
 * usable after their element leaves the document.
 */
#include "config/config_document.h"
#include "config_test_util.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Three items with one-letter titles, so any reordering or loss shows in the joined string; each
// test parses it afresh, so changes never carry over between cases.
const char* const ThreeAlarms = "<Config><Alarm>"
                                "<AlarmInfo><Title>A</Title></AlarmInfo>"
                                "<AlarmInfo><Title>B</Title></AlarmInfo>"
                                "<AlarmInfo><Title>C</Title></AlarmInfo>"
                                "</Alarm></Config>";

// Joins the titles in iteration order, so A, B and C read as ABC; an empty collection gives an
// empty string.
QString Titles(const TXMLAlarmType& alarms)
{
    QString titles;
    for (const TXMLAlarmInfoType alarm : alarms) {
        titles += alarm.Title();
    }
    return titles;
}

TEST(Collection, MissingWorkSessionsReadAsEmptyAndAreCreatedAtTheEndOfTheProject)
{
    // The project has no WorkSessions element at all, yet reading the collection gives zero items
    // rather than failing.
    const auto document = DocumentOf("<Config><WorkTime><Project><Title>A</Title><TimeNow>5</TimeNow>"
                                     "</Project></WorkTime></Config>");
    const TXMLProjectType project = document->Root().WorkTime().Items(0);

    EXPECT_EQ(project.WorkSessions().Count(), 0);
    // Add creates the missing WorkSessions container and its ASession child only now; the markup
    // below shows both appended after TimeNow, the project's last child.
    const TXMLASessionType session = project.WorkSessions().Add();
    session.SetStarted(46000.25);
    session.SetFinished(46000.5);

    // The doubles are written as 46000.25 and 46000.5, with no padding zeros.
    EXPECT_EQ(document->Markup(),
        Written("<Config><WorkTime><Project><Title>A</Title><TimeNow>5</TimeNow><WorkSessions><ASession>"
                "<Started>46000.25</Started><Finished>46000.5</Finished></ASession></WorkSessions>"
                "</Project></WorkTime></Config>"));
    // A fresh WorkSessions() view of the same project finds the created item, so the view reads
    // the document each time rather than holding a snapshot.
    EXPECT_EQ(project.WorkSessions().Count(), 1);
}

// Deleting index i of A, B, C must leave the other two in their original order: index 1 gives AC,
// not CA.
TEST(Collection, DeletingAnIndexMovesTheLaterItemsUp)
{
    const struct
    {
        int index;
        const char* remaining;
    } cases[] = { { 0, "BC" }, { 1, "AC" }, { 2, "AB" } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.index);
        // A new document for each row, since every Delete changes the list.
        const auto document = DocumentOf(ThreeAlarms);
        const TXMLAlarmType alarms = document->Root().Alarm();
        alarms.Delete(row.index);
        EXPECT_EQ(alarms.Count(), 2);
        EXPECT_EQ(Titles(alarms), QString::fromLatin1(row.remaining));
    }
}

// Valid insert positions run from 0 to Count inclusive; inserting at 3 appends after C, giving
// ABCx.
TEST(Collection, InsertPutsTheNewItemAtTheIndex)
{
    const struct
    {
        int index;
        const char* titles;
    } cases[] = { { 0, "xABC" }, { 1, "AxBC" }, { 2, "ABxC" }, { 3, "ABCx" } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.index);
        const auto document = DocumentOf(ThreeAlarms);
        const TXMLAlarmType alarms = document->Root().Alarm();
        // Insert returns the new item, so its title can be set in the same expression;
        // Items(index) below must then find that same item.
        alarms.Insert(row.index).SetTitle(QStringLiteral("x"));
        EXPECT_EQ(Titles(alarms), QString::fromLatin1(row.titles));
        EXPECT_EQ(alarms.Items(row.index).Title(), QStringLiteral("x"));
    }
}

// Items and Delete accept only 0 to Count-1, so 3 fails for them, while Insert also accepts Count
// and first fails at 4.
TEST(Collection, IndexesOutOfRangeThrowAndChangeNothing)
{
    const auto document = DocumentOf(ThreeAlarms);
    const TXMLAlarmType alarms = document->Root().Alarm();
    for (const int index : { -1, 3, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_THROW(alarms.Items(index), std::out_of_range);
        EXPECT_THROW(alarms.Delete(index), std::out_of_range);
    }
    for (const int index : { -1, 4 }) {
        SCOPED_TRACE(index);
        EXPECT_THROW(alarms.Insert(index), std::out_of_range);
    }
    // Failing calls must leave the markup byte for byte as it was loaded.
    EXPECT_EQ(document->Markup(), Written(ThreeAlarms));
}

// WorldTime mixes Clock items with Note, Other and Tail elements; only Clock children are counted,
// indexed and iterated, so Items(1) skips Other and reaches clock B.
TEST(Collection, ChildrenWithOtherNamesAreNotItems)
{
    const auto document = DocumentOf("<Config><WorldTime><Note>n</Note><Clock><Caption>A</Caption></Clock>"
                                     "<Other/><Clock><Caption>B</Caption></Clock><Tail/></WorldTime></Config>");
    const TXMLWorldTimeType clocks = document->Root().WorldTime();

    EXPECT_EQ(clocks.Count(), 2);
    EXPECT_EQ(clocks.Items(1).Caption(), QStringLiteral("B"));
    QString captions;
    for (const TXMLClockType clock : clocks) {
        captions += clock.Caption();
    }
    EXPECT_EQ(captions, QStringLiteral("AB"));

    // Add appends after the last child of any name, here after Tail, not right after the last
    // Clock.
    clocks.Add().SetCaption(QStringLiteral("C"));
    EXPECT_EQ(clocks.Items(2).Caption(), QStringLiteral("C"));
    EXPECT_EQ(document->Markup(),
        Written("<Config><WorldTime><Note>n</Note><Clock><Caption>A</Caption></Clock><Other/>"
                "<Clock><Caption>B</Caption></Clock><Tail/><Clock><Caption>C</Caption></Clock></WorldTime>"
                "</Config>"));

    // Clear removes only the Clock children; the other elements keep their places.
    clocks.Clear();
    EXPECT_EQ(clocks.Count(), 0);
    EXPECT_EQ(document->Markup(), Written("<Config><WorldTime><Note>n</Note><Other/><Tail/></WorldTime></Config>"));
}

// Records taken before the list changes keep pointing at their own elements, not at positions:
// last still reads C after two items ahead of it are gone.
TEST(Collection, AHeldRecordFollowsItsItemAndARemovedOneStaysReadable)
{
    const auto document = DocumentOf(ThreeAlarms);
    const TXMLAlarmType alarms = document->Root().Alarm();
    const TXMLAlarmInfoType first = alarms.Items(0);
    const TXMLAlarmInfoType ringing = alarms.Items(1);
    const TXMLAlarmInfoType last = alarms.Items(2);

    // Remove takes the record itself and Delete takes an index; after B is removed, index 0 is
    // still A.
    alarms.Remove(ringing);
    alarms.Delete(0);

    EXPECT_EQ(Titles(alarms), QStringLiteral("C"));
    EXPECT_EQ(last.Title(), QStringLiteral("C"));
    EXPECT_TRUE(last.BelongsToDocument());
    // Removed items are detached, not null: BelongsToDocument is false, but their content can
    // still be read.
    for (const TXMLAlarmInfoType& removed : { first, ringing }) {
        EXPECT_FALSE(removed.BelongsToDocument());
        EXPECT_FALSE(removed.IsNull());
    }
    EXPECT_EQ(ringing.Title(), QStringLiteral("B"));

    // Changes to a removed item, even ones that create children, stay out of the document.
    ringing.SetTitle(QStringLiteral("changed"));
    // B has no Occurence element, so this call has to create one inside the detached element.
    ringing.Occurence().SetKind(1);
    EXPECT_EQ(ringing.Title(), QStringLiteral("changed"));
    EXPECT_EQ(ringing.Occurence().Kind(), 1);
    // The document still holds only C, so none of the changes above reached it.
    EXPECT_EQ(document->Markup(), Written("<Config><Alarm><AlarmInfo><Title>C</Title></AlarmInfo></Alarm></Config>"));
}

// Remove acts only on the collection's own children: a session of the second project and a
// default-constructed record are both ignored without an error.
TEST(Collection, RemovingAnItemOfAnotherCollectionChangesNothing)
{
    const auto document = DocumentOf("<Config><WorkTime><Project><WorkSessions><ASession/></WorkSessions></Project>"
                                     "<Project><WorkSessions><ASession/></WorkSessions></Project></WorkTime>"
                                     "</Config>");
    const TXMLWorkTimeType projects = document->Root().WorkTime();
    const TXMLASessionType foreign = projects.Items(1).WorkSessions().Items(0);

    projects.Items(0).WorkSessions().Remove(foreign);
    projects.Items(0).WorkSessions().Remove(TXMLASessionType());

    EXPECT_EQ(projects.Items(0).WorkSessions().Count(), 1);
    EXPECT_TRUE(foreign.BelongsToDocument());
}

// Range-for and begin/end walk the items in document order, and changes made through the loop
// variable land in the document.
TEST(Collection, IterationVisitsEveryItemOnceInOrderAndCanChangeThem)
{
    const auto document = DocumentOf("<Config><WorkTime>"
                                     "<Project><Status>1</Status></Project><Project><Status>1</Status></Project>"
                                     "<Project><Status>0</Status></Project></WorkTime></Config>");
    const TXMLWorkTimeType projects = document->Root().WorkTime();

    int visited = 0;
    for (const TXMLProjectType project : projects) {
        // Records compare equal when they refer to the same element, so the iterator yields
        // exactly what Items gives at that index.
        EXPECT_EQ(project, projects.Items(visited));
        project.SetStatus(0);
        ++visited;
    }
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(std::distance(projects.begin(), projects.end()), 3);
    for (const TXMLProjectType project : projects) {
        EXPECT_EQ(project.Status(), 0);
    }
    // With no Alarm element in the document, begin equals end, so a loop over it runs zero times.
    EXPECT_EQ(document->Root().Alarm().begin(), document->Root().Alarm().end());
}

} // namespace
