// The content's revisions: what moves them, what leaves them, that they tell documents apart, and the cache of
// a section's values that they keep.
#include "config/config_document.h"
#include "config/config_error.h"
#include "config/section_cache.h"
#include "config_test_util.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two alarms, the first with a Time but no Sound, and a Configuration holding only Autosave. Tests
// start from a fresh document of these bytes.
const char Markup[] = "<Config><Alarm><AlarmInfo><Title>Tea</Title><Time>46000.5</Time></AlarmInfo>"
                      "<AlarmInfo><Title>Walk</Title></AlarmInfo></Alarm>"
                      "<Configuration><Autosave>1</Autosave></Configuration></Config>";

// One row of the revision table: a change, and whether it moves the Alarm section's revision and
// the document's revision.
struct Row
{
    const char* name;
    // Applied to the root of a fresh document.
    std::function<void(const TXMLConfigType&)> change;
    bool alarms; // the Alarm section's revision moves
    bool document; // the whole content's revision moves
};

} // namespace

TEST(Revision, FollowsTheContentSectionBySection)
{
    // The first AlarmInfo. Its revision must equal the Alarm section's, since items share their
    // section's count.
    const auto alarm = [](const TXMLConfigType& config) { return config.Alarm().Items(0); };
    // Writing a value equal to the stored one, or reading an existing value, moves nothing. A new
    // value moves its own section and the document. A Configuration change leaves Alarm's revision
    // alone. Reading the missing Sound adds a child, so it counts as a change.
    const Row rows[] = {
        { "the same text again", [&](const TXMLConfigType& c) { alarm(c).SetTitle(QStringLiteral("Tea")); }, false,
            false },
        { "the same number again", [](const TXMLConfigType& c) { c.Configuration().SetAutosave(1); }, false, false },
        { "reading a value", [&](const TXMLConfigType& c) { alarm(c).Time(); }, false, false },
        { "another text", [&](const TXMLConfigType& c) { alarm(c).SetTitle(QStringLiteral("Coffee")); }, true, true },
        { "a text of another section", [](const TXMLConfigType& c) { c.Configuration().SetAutosave(3); }, false, true },
        { "a missing child read", [&](const TXMLConfigType& c) { alarm(c).Sound(); }, true, true },
        { "an item added", [](const TXMLConfigType& c) { c.Alarm().Add(); }, true, true },
        { "an item removed", [](const TXMLConfigType& c) { c.Alarm().Delete(1); }, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh document for each row, so only that row's change is measured against the state
        // before it.
        const auto document = DocumentOf(Markup);
        const TXMLConfigType config = document->Root();
        const std::uint64_t alarms = config.Alarm().SectionRevision();
        const std::uint64_t whole = document->Revision();
        row.change(config);
        EXPECT_EQ(config.Alarm().SectionRevision() != alarms, row.alarms);
        EXPECT_EQ(alarm(config).SectionRevision(), config.Alarm().SectionRevision()); // one count per section
        EXPECT_EQ(document->Revision() != whole, row.document);
        // The root's section revision is the same number as the whole document's revision.
        EXPECT_EQ(config.SectionRevision(), document->Revision());
    }
}

TEST(Revision, ARemovedItemNoLongerCounts)
{
    const auto document = DocumentOf(Markup);
    // The handle is kept after Remove so it can still be written to.
    const TXMLAlarmInfoType removed = document->Root().Alarm().Items(1);
    document->Root().Alarm().Remove(removed);
    const std::uint64_t whole = document->Revision();
    // The detached item accepts the write, but the document's revision does not move.
    removed.SetTitle(QStringLiteral("Run"));
    EXPECT_EQ(document->Revision(), whole);
    // A removed item belongs to no section, so its section revision reads 0.
    EXPECT_EQ(removed.SectionRevision(), 0U);
}

TEST(Revision, DocumentsOfTheSameBytesDiffer)
{
    const auto first = DocumentOf(Markup);
    const auto second = DocumentOf(Markup);
    // Two loads of the same bytes get different revisions, so a revision also tells documents
    // apart.
    EXPECT_NE(first->Revision(), second->Revision());
    EXPECT_NE(first->Root().Alarm().SectionRevision(), second->Root().Alarm().SectionRevision());
}

TEST(Revision, IsNeverWritten)
{
    const auto document = DocumentOf(Markup);
    document->Root().Alarm().Items(0).SetTitle(QStringLiteral("Coffee"));
    // The markup changes only in the changed text; no revision number appears in what is written.
    EXPECT_EQ(document->Markup(), Written(Markup).replace("Tea", "Coffee"));
}

TEST(SectionCache, ReadsAgainOnlyAfterItsSectionChanged)
{
    // Not const, so it can be replaced by a new document further down.
    auto document = DocumentOf(Markup);
    int reads = 0;
    TSectionCache<int> autosave;
    // The first lambda gives the section whose revision decides whether the kept value is still
    // current. The second reads the value and counts how often it runs.
    const auto get = [&] {
        return autosave.Get([&] { return document->Root().Configuration(); },
            [&reads](const TXMLConfigurationType& section) {
                ++reads;
                return section.Autosave();
            });
    };
    EXPECT_EQ(get(), 1);
    EXPECT_EQ(get(), 1);
    EXPECT_EQ(reads, 1);
    // An Alarm change does not move the Configuration revision, so the kept value is returned
    // without a read.
    document->Root().Alarm().Items(0).SetTitle(QStringLiteral("Coffee"));
    EXPECT_EQ(get(), 1);
    EXPECT_EQ(reads, 1); // another section's change
    // Changing Autosave moves the Configuration revision, which forces one more read.
    document->Root().Configuration().SetAutosave(3);
    EXPECT_EQ(get(), 3);
    EXPECT_EQ(reads, 2);
    // The new document's revisions differ from the old one's, so the cache reads again even though
    // the bytes and the value are the same.
    document = DocumentOf(Markup); // the same bytes, another document
    EXPECT_EQ(get(), 1);
    EXPECT_EQ(reads, 3);
}

TEST(SectionCache, AReadThatAddsAChildIsNotRepeatedAndAFailureIsNotKept)
{
    const auto document = DocumentOf(Markup);
    int reads = 0;
    TSectionCache<QString> sound;
    const auto getSound = [&] {
        return sound.Get([&] { return document->Root().Alarm(); },
            [&reads](const TXMLAlarmType& alarms) {
                ++reads;
                return alarms.Items(0).Sound(); // missing: added empty, which is a change of the section
            });
    };
    EXPECT_EQ(getSound(), QString());
    // The first read moved the Alarm revision itself by adding Sound, yet the second call does not
    // read again. The cache keeps the revision as it stands after the read.
    EXPECT_EQ(getSound(), QString());
    EXPECT_EQ(reads, 1);

    TSectionCache<int> theme;
    const auto getTheme = [&] {
        return theme.Get([&] { return document->Root().Configuration(); },
            [&reads](const TXMLConfigurationType& section) {
                ++reads;
                return section.Theme();
            });
    };
    EXPECT_THROW(getTheme(), EConfigReadError); // missing, added empty, and an empty number cannot be read
    EXPECT_THROW(getTheme(), EConfigReadError);
    // Each failing call reads again, giving one read for Sound plus two for Theme. A thrown read
    // leaves no value behind.
    EXPECT_EQ(reads, 3);
    document->Root().Configuration().SetTheme(2);
    // After the setter the value is read once and then kept, so the reads reach 4 and no more.
    EXPECT_EQ(getTheme(), 2);
    EXPECT_EQ(getTheme(), 2);
    EXPECT_EQ(reads, 4);
}
