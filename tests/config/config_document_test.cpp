/*
 * Checks how a whole configuration document loads and is written back. FillEveryElement sets every
 * leaf through the typed setters on an empty Config, and ExpectEveryElement reads them all back.
 * The same values are compared against the every_element.xml data file, against a document rebuilt
 * from the written bytes, and against a file written to disk and loaded again. Other tests cover
 * what Markup drops when it writes (declaration, byte order mark, comments, indentation), very
 * deep nesting, DOCTYPE handling where any entity reference fails to load, and replacing the text
 * of elements that hold mixed content.
 */
#include "config/config_document.h"
#include "config/config_error.h"
#include "config_test_util.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a value into every leaf, in the order of tests/data/config/every_element.xml.
void FillEveryElement(const TXMLConfigType& config)
{
    // Reordering these calls would change the order of elements in the written markup and break
    // the byte comparison against the data file in EveryElementHasItsName.
    const TXMLProjectType project = config.WorkTime().Add();
    // The ampersand has to be escaped when written and restored when read, which the reload
    // through FromBytes checks.
    project.SetTitle(QStringLiteral("Zentrova & friends"));
    project.SetKind(1);
    project.SetMouseActivity(1);
    project.SetKeybActivity(0);
    project.SetStatus(0);
    project.SetTimeWorked(125);
    project.SetTimeNow(7325);
    // ProgramsRunning holds plain texts, so Add takes the string itself and Items later returns a
    // QString.
    project.ProgramsRunning().Add(QStringLiteral("kate"));
    project.ProgramsRunning().Add(QStringLiteral("konsole"));
    const TXMLASessionType session = project.WorkSessions().Add();
    session.SetStarted(45292.375);
    session.SetFinished(45292.5);
    project.ProgramsNotRunning().Add(QStringLiteral("steam"));

    const TXMLAlarmInfoType alarm = config.Alarm().Add();
    alarm.SetTitle(QStringLiteral("Stand-up"));
    alarm.SetTime(0.375);
    alarm.SetSound(QStringLiteral("/usr/share/sounds/bell.wav"));
    // Occurence() reaches the same single child on each call: the Days set through the second call
    // are read back beside the Kind set through the first.
    alarm.Occurence().SetKind(4);
    const TXMLDaysType days = alarm.Occurence().Days();
    days.SetSunday(0);
    days.SetMonday(1);
    days.SetTuesday(0);
    days.SetWednesday(1);
    days.SetThursday(0);
    days.SetFriday(1);
    days.SetSaturday(0);

    const TXMLClockType clock = config.WorldTime().Add();
    clock.SetTimeZone(QStringLiteral("Tokyo Standard Time"));
    clock.SetCaption(QStringLiteral("Tokyo"));

    config.Sounds().SetTickEverySecond(0);
    config.Sounds().SoundEveryHour().SetKind(2);
    config.Sounds().SoundEveryHour().SetFilePath(QStringLiteral("/usr/share/sounds/cuckoo.wav"));

    // Stamps such as 45290.25, 45292.375 and 0.375 are exact in binary, so EXPECT_EQ can compare
    // the doubles directly.
    config.TimeSync().SetLastTimeSync(45290.25);
    config.TimeSync().SetSyncFrequency(2);
    config.TimeSync().SetHost(QStringLiteral("pool.ntp.org"));

    const TXMLConfigurationType settings = config.Configuration();
    settings.SetLastActivePage(2);
    settings.SetStoreLastActive(1);
    settings.SetDockForm(1);
    settings.SetAutoStart(0);
    settings.SetMinimizeToTray(1);
    settings.SetMinimizeOnStartup(0);
    settings.SetAutosave(3);
    settings.SetFlatView(0);
    settings.SetTheme(1);
    settings.SetNavigationBar(1);
    settings.SetStatusBar(0);

    const TXMLAppEntryType entry = config.AppDB().Add();
    entry.SetName(QStringLiteral("Kate"));
    entry.SetExeName(QStringLiteral("kate"));
}

// ASSERT_EQ on each count stops the function before Items could throw std::out_of_range on a
// missing item.
void ExpectEveryElement(const TXMLConfigType& config)
{
    ASSERT_EQ(config.WorkTime().Count(), 1);
    const TXMLProjectType project = config.WorkTime().Items(0);
    EXPECT_EQ(project.Title(), QStringLiteral("Zentrova & friends"));
    EXPECT_EQ(project.Kind(), 1);
    EXPECT_EQ(project.MouseActivity(), 1);
    EXPECT_EQ(project.KeybActivity(), 0);
    EXPECT_EQ(project.Status(), 0);
    EXPECT_EQ(project.TimeWorked(), 125);
    EXPECT_EQ(project.TimeNow(), 7325);
    ASSERT_EQ(project.ProgramsRunning().Count(), 2);
    EXPECT_EQ(project.ProgramsRunning().Items(1), QStringLiteral("konsole"));
    ASSERT_EQ(project.WorkSessions().Count(), 1);
    EXPECT_EQ(project.WorkSessions().Items(0).Started(), 45292.375);
    EXPECT_EQ(project.WorkSessions().Items(0).Finished(), 45292.5);
    ASSERT_EQ(project.ProgramsNotRunning().Count(), 1);
    EXPECT_EQ(project.ProgramsNotRunning().Items(0), QStringLiteral("steam"));

    ASSERT_EQ(config.Alarm().Count(), 1);
    const TXMLAlarmInfoType alarm = config.Alarm().Items(0);
    EXPECT_EQ(alarm.Title(), QStringLiteral("Stand-up"));
    EXPECT_EQ(alarm.Time(), 0.375);
    EXPECT_EQ(alarm.Sound(), QStringLiteral("/usr/share/sounds/bell.wav"));
    EXPECT_EQ(alarm.Occurence().Kind(), 4);
    const TXMLDaysType days = alarm.Occurence().Days();
    // Gathering the flags into a vector reports all seven days in one failure message instead of
    // one failure per day.
    const int week[] = { days.Sunday(), days.Monday(), days.Tuesday(), days.Wednesday(), days.Thursday(), days.Friday(),
        days.Saturday() };
    EXPECT_EQ(std::vector<int>(std::begin(week), std::end(week)), std::vector<int>({ 0, 1, 0, 1, 0, 1, 0 }));

    ASSERT_EQ(config.WorldTime().Count(), 1);
    EXPECT_EQ(config.WorldTime().Items(0).TimeZone(), QStringLiteral("Tokyo Standard Time"));
    EXPECT_EQ(config.WorldTime().Items(0).Caption(), QStringLiteral("Tokyo"));

    EXPECT_EQ(config.Sounds().TickEverySecond(), 0);
    EXPECT_EQ(config.Sounds().SoundEveryHour().Kind(), 2);
    EXPECT_EQ(config.Sounds().SoundEveryHour().FilePath(), QStringLiteral("/usr/share/sounds/cuckoo.wav"));

    EXPECT_EQ(config.TimeSync().LastTimeSync(), 45290.25);
    EXPECT_EQ(config.TimeSync().SyncFrequency(), 2);
    EXPECT_EQ(config.TimeSync().Host(), QStringLiteral("pool.ntp.org"));

    const TXMLConfigurationType settings = config.Configuration();
    // Same order as the setters in FillEveryElement, from LastActivePage 2 through StatusBar 0.
    const int values[] = { settings.LastActivePage(), settings.StoreLastActive(), settings.DockForm(),
        settings.AutoStart(), settings.MinimizeToTray(), settings.MinimizeOnStartup(), settings.Autosave(),
        settings.FlatView(), settings.Theme(), settings.NavigationBar(), settings.StatusBar() };
    EXPECT_EQ(
        std::vector<int>(std::begin(values), std::end(values)), std::vector<int>({ 2, 1, 1, 0, 1, 0, 3, 0, 1, 1, 0 }));

    ASSERT_EQ(config.AppDB().Count(), 1);
    EXPECT_EQ(config.AppDB().Items(0).Name(), QStringLiteral("Kate"));
    EXPECT_EQ(config.AppDB().Items(0).ExeName(), QStringLiteral("kate"));
}

// The input has no declaration and no whitespace, so the written bytes must equal it plus the
// ending that Written appends.
TEST(ConfigDocument, MarkupIsTheRootElementWithoutDeclarationFollowedByCrLf)
{
    const char* const markup = "<Config><Configuration><Autosave>1</Autosave><Theme>0</Theme></Configuration>"
                               "<WorkTime/></Config>";
    EXPECT_EQ(DocumentOf(markup)->Markup(), Written(markup));
}

TEST(ConfigDocument, DeclarationByteOrderMarkCommentsAndIndentationAreNotWrittenBack)
{
    // The expected bytes show the declaration, byte order mark, comments and indentation of
    // installed.xml gone, while text inside elements, such as the spaces around 1 in Theme, is
    // kept.
    const auto document = TConfigDocument::LoadConfigDocument(ConfigDataPath(QStringLiteral("installed.xml")));

    EXPECT_EQ(document->Markup(),
        Written("<Config><Configuration><Autosave>1</Autosave><Theme> 1 </Theme><StatusBar/></Configuration>"
                "<WorkTime><Project><Title>Stra\xc3\x9f"
                "e &amp; Co</Title></Project></WorkTime></Config>"));
    // Theme reads as 1 even though its stored text is ' 1 ' with spaces.
    EXPECT_EQ(document->Root().Configuration().Theme(), 1);
    // The title's UTF-8 bytes are written back as they are and the ampersand as &amp;, while the
    // value read holds the decoded characters.
    EXPECT_EQ(document->Root().WorkTime().Items(0).Title(), QString::fromUtf8("Stra\u00dfe & Co"));
}

// Two routes must meet: the data file loaded from disk and a document built in code from an empty
// Config give identical bytes, and those bytes parsed again read back every value.
TEST(ConfigDocument, EveryElementHasItsName)
{
    const auto installed = TConfigDocument::LoadConfigDocument(ConfigDataPath(QStringLiteral("every_element.xml")));
    ExpectEveryElement(installed->Root());

    const auto built = DocumentOf("<Config/>");
    FillEveryElement(built->Root());
    EXPECT_EQ(built->Markup(), installed->Markup());
    // Parsing the written bytes again checks that whatever Markup writes loads back with every
    // value intact.
    ExpectEveryElement(TConfigDocument::FromBytes(built->Markup())->Root());
}

TEST(ConfigDocument, WrittenFileLoadsAgainUnchanged)
{
    // The temporary folder is removed when it goes out of scope, taking the written file with it.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto document = DocumentOf("<Config/>");
    FillEveryElement(document->Root());
    const QByteArray markup = document->Markup();

    QFile file(folder.filePath(QStringLiteral("Config.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A short write would make the reload compare against a partial file, so the byte count is
    // asserted.
    ASSERT_EQ(file.write(markup), markup.size());
    file.close();

    // The loaded document must write the same bytes again, so a save and load cycle changes
    // nothing.
    const auto loaded = TConfigDocument::LoadConfigDocument(file.fileName());
    EXPECT_EQ(loaded->Markup(), markup);
    ExpectEveryElement(loaded->Root());
}

} // namespace

namespace {

// One hundred thousand nested elements, with a name the config does not use, must load and come
// back unchanged apart from the CR LF ending.
TEST(ConfigDocument, DeepNestingLoadsAndIsWrittenBack)
{
    constexpr int Depth = 100000;
    QByteArray markup = "<Config>";
    markup += QByteArray("<a>").repeated(Depth);
    markup += "x";
    markup += QByteArray("</a>").repeated(Depth);
    markup += "</Config>";
    const auto document = TConfigDocument::FromBytes(markup);
    // Written takes a C string, so the ending is appended to the QByteArray directly.
    EXPECT_EQ(document->Markup(), markup + "\r\n");
}

// A DOCTYPE that declares no entities is dropped from the written markup and the rest loads
// normally.
TEST(ConfigDocument, DoctypeIsSkippedAndNoEntityIsEverRead)
{
    const QByteArray plain = "<!DOCTYPE Config><Config><WorkTime/></Config>";
    EXPECT_EQ(TConfigDocument::FromBytes(plain)->Markup(), Written("<Config><WorkTime/></Config>"));

    // Both an external entity and an internal text entity must fail to load: their declarations
    // are not used, so each reference stays undefined.
    const char* const declaringEntities[] = {
        "<!DOCTYPE Config [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]><Config><Host>&secret;</Host></Config>",
        "<!DOCTYPE Config [<!ENTITY word \"text\">]><Config><Host>&word;</Host></Config>",
    };
    for (const char* markup : declaringEntities) {
        SCOPED_TRACE(markup);
        // Loading must throw; reaching the next line means a reference was resolved, and the
        // failure prints the markup it produced.
        try {
            const auto document = TConfigDocument::FromBytes(markup);
            ADD_FAILURE() << "loaded: " << document->Markup().toStdString();
        } catch (const EConfigLoadError& error) {
            // The error must be about the undefined entity, not some other parse fault.
            EXPECT_TRUE(error.Message().contains(QStringLiteral("undefined entity"))) << error.Message().toStdString();
        }
    }
}

} // namespace

namespace {

// Text from the file, including Title elements that hold child elements, is replaced like text set
// in code: setting New drops every old child, and setting an empty text writes an empty element
// tag.
TEST(ConfigDocument, TextsReadFromTheFileChangeLikeTextsSetByTheProgram)
{
    struct Case
    {
        const char* name;
        const char* title; // the Title element as the file holds it
        const char* set;
        const char* written;
    };
    // Each case holds a label, the stored Title, the value to set and the Title expected in the
    // output.
    const Case cases[] = {
        { "text replaced", "<Title>Old</Title>", "New", "<Title>New</Title>" },
        { "text emptied", "<Title>Old</Title>", "", "<Title/>" },
        { "empty filled", "<Title/>", "New", "<Title>New</Title>" },
        { "mixed content replaced", "<Title>a<b>x</b>c</Title>", "New", "<Title>New</Title>" },
        { "mixed content emptied", "<Title>a<b/>c</Title>", "", "<Title/>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before
            = QByteArray("<Config><WorkTime><Project>") + c.title + "</Project></WorkTime></Config>";
        const auto document = TConfigDocument::FromBytes(before);
        const TXMLProjectType project = document->Root().WorkTime().Items(0);
        project.SetTitle(QString::fromUtf8(c.set));
        EXPECT_EQ(project.Title(), QString::fromUtf8(c.set));
        const QByteArray after
            = QByteArray("<Config><WorkTime><Project>") + c.written + "</Project></WorkTime></Config>";
        EXPECT_EQ(document->Markup(), Written(after.constData()));
        // A second set must still work, so the first set has to leave an element the setter can
        // handle again.
        project.SetTitle(QStringLiteral("again"));
        EXPECT_EQ(project.Title(), QStringLiteral("again"));
    }
}

} // namespace
