/*
 * Tests how record getters and setters read and write the leaf values of a config document. A
 * getter whose child element is missing creates it empty. An empty text leaf then reads as an
 * empty string, but an integer or date-time getter throws EConfigReadError, and throws again on
 * every later read. Getters and setters use the first child of a name, and setters replace the
 * element's whole content. Numbers are written in a fixed text form, flags accept the words true
 * and false, and text is escaped, written in UTF-8 and survives a reload. Characters that XML
 * cannot hold are dropped.
 */
#include "config/config_document.h"
#include "config/config_error.h"
#include "config_test_util.h"

#include <gtest/gtest.h>

namespace {

TEST(Records, MissingIntegerLeafIsCreatedEmptyThenFails)
{
    const auto document = DocumentOf("<Config><Configuration><Theme>1</Theme></Configuration></Config>");
    const TXMLConfigurationType configuration = document->Root().Configuration();

    try {
        // Autosave is absent, so this read adds an empty Autosave child and then fails on its
        // empty text.
        configuration.Autosave();
        ADD_FAILURE() << "reading a missing Autosave did not fail";
    } catch (const EConfigReadError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("'' is not a valid integer value"));
    }
    // The added child stays in the document even though the read threw.
    EXPECT_EQ(
        document->Markup(), Written("<Config><Configuration><Theme>1</Theme><Autosave/></Configuration></Config>"));
    // The second read finds the empty child and fails the same way, so the failure is lasting and
    // not only on the first read.
    EXPECT_THROW(configuration.Autosave(), EConfigReadError);
    EXPECT_EQ(configuration.Theme(), 1);
}

TEST(Records, MissingDateTimeLeafFailsLikeAnInteger)
{
    const auto document = DocumentOf("<Config><TimeSync/></Config>");
    EXPECT_THROW(document->Root().TimeSync().LastTimeSync(), EConfigReadError);
    // The missing TimeSync record and its LastTimeSync leaf are both added although the read
    // threw.
    EXPECT_EQ(document->Markup(), Written("<Config><TimeSync><LastTimeSync/></TimeSync></Config>"));
}

TEST(Records, MissingTextLeafAndRecordsReadEmptyAndAreCreated)
{
    const auto document = DocumentOf("<Config/>");
    const TXMLSoundsType sounds = document->Root().Sounds();

    // The Sounds and SoundEveryHour records and the FilePath leaf are created on the way down, and
    // an empty leaf reads as a null QString.
    EXPECT_EQ(sounds.SoundEveryHour().FilePath(), QString());
    EXPECT_EQ(document->Root().TimeSync().Host(), QString());
    // Created sections are appended in the order of their first reads, so Sounds comes before
    // TimeSync.
    EXPECT_EQ(document->Markup(),
        Written("<Config><Sounds><SoundEveryHour><FilePath/></SoundEveryHour></Sounds>"
                "<TimeSync><Host/></TimeSync></Config>"));
}

TEST(Records, TheFirstChildOfTheNameIsUsed)
{
    const auto document = DocumentOf("<Config><Sounds><TickEverySecond>1</TickEverySecond>"
                                     "<TickEverySecond>0</TickEverySecond></Sounds></Config>");
    const TXMLSoundsType sounds = document->Root().Sounds();

    // Only the first of the two TickEverySecond children is read, and the setter changes only that
    // one.
    EXPECT_EQ(sounds.TickEverySecond(), 1);
    sounds.SetTickEverySecond(0);
    EXPECT_EQ(document->Markup(),
        Written("<Config><Sounds><TickEverySecond>0</TickEverySecond>"
                "<TickEverySecond>0</TickEverySecond></Sounds></Config>"));
}

TEST(Records, SettersReplaceTheWholeContent)
{
    const auto document = DocumentOf("<Config><AppDB><AppEntry><Name>a<b>x</b>c</Name></AppEntry></AppDB></Config>");
    const TXMLAppEntryType entry = document->Root().AppDB().Items(0);
    // Name reads the text of the element's descendants joined: 'a', the 'x' of <b>, and 'c'.
    ASSERT_EQ(entry.Name(), QStringLiteral("axc"));

    // SetName drops the <b> child together with the surrounding text.
    entry.SetName(QStringLiteral("Kate"));
    EXPECT_EQ(document->Markup(), Written("<Config><AppDB><AppEntry><Name>Kate</Name></AppEntry></AppDB></Config>"));
    entry.SetName(QString());
    // Setting an empty value leaves an empty element instead of removing it.
    EXPECT_EQ(document->Markup(), Written("<Config><AppDB><AppEntry><Name/></AppEntry></AppDB></Config>"));
}

TEST(Records, NumbersAreWrittenInTheirStorageForm)
{
    const auto document = DocumentOf("<Config/>");
    const TXMLTimeSyncType timeSync = document->Root().TimeSync();
    const TXMLConfigurationType configuration = document->Root().Configuration();

    // 46000.0 must be written without a decimal point, and -3 with its minus sign.
    timeSync.SetLastTimeSync(46000.0);
    configuration.SetLastActivePage(-3);
    EXPECT_EQ(document->Markup(),
        Written("<Config><TimeSync><LastTimeSync>46000</LastTimeSync></TimeSync>"
                "<Configuration><LastActivePage>-3</LastActivePage></Configuration></Config>"));

    timeSync.SetLastTimeSync(0.0);
    EXPECT_EQ(document->Markup(),
        Written("<Config><TimeSync><LastTimeSync>0</LastTimeSync></TimeSync>"
                "<Configuration><LastActivePage>-3</LastActivePage></Configuration></Config>"));
    // The written '0' reads back as 0.0.
    EXPECT_EQ(timeSync.LastTimeSync(), 0.0);
}

TEST(Records, FlagsReadTheWordsTrueAndFalse)
{
    const auto document = DocumentOf("<Config><Configuration><DockForm>True</DockForm><StatusBar> false "
                                     "</StatusBar><AutoStart>2</AutoStart></Configuration></Config>");
    const TXMLConfigurationType configuration = document->Root().Configuration();
    // The words true and false count in any letter case and with surrounding blanks, as 1 and 0.
    // Other integers such as 2 pass as they are.
    EXPECT_EQ(configuration.DockForm(), 1);
    EXPECT_EQ(configuration.StatusBar(), 0);
    EXPECT_EQ(configuration.AutoStart(), 2);
}

TEST(Records, MarkupCharactersAndNonAsciiAreEscapedAndWrittenInUtf8)
{
    const auto document = DocumentOf("<Config><WorkTime><Project/></WorkTime></Config>");
    const QString title = QString::fromUtf8("a<b & c>d \u00dcber \u65e5\u672c");
    document->Root().WorkTime().Items(0).SetTitle(title);

    const QByteArray markup = document->Markup();
    // Only '<' and '&' are escaped while '>' stays literal, and non-ASCII characters appear as
    // their UTF-8 bytes.
    EXPECT_EQ(markup,
        Written("<Config><WorkTime><Project><Title>a&lt;b &amp; c>d \xc3\x9c"
                "ber \xe6\x97\xa5\xe6\x9c\xac</Title></Project></WorkTime></Config>"));
    // Loading the written bytes gives back exactly the title that was set.
    EXPECT_EQ(TConfigDocument::FromBytes(markup)->Root().WorkTime().Items(0).Title(), title);
}

TEST(Records, TextsSurviveWritingAndReadingBack)
{
    const QString cases[] = {
        QStringLiteral("<&>"),
        QStringLiteral("  surrounding blanks  "),
        QStringLiteral("two\nlines"),
        QStringLiteral("carriage\r\nreturn"),
        QStringLiteral("tab\there"),
        QStringLiteral("end of CDATA ]]> inside"),
        QStringLiteral("\"double\" and 'single' quotes"),
        QStringLiteral("&amp; written literally"),
        QString::fromUtf8("emoji \U0001F600 outside the basic plane"),
        QString::fromUtf8("Stra\u00dfe"),
    };
    // Each case goes into a fresh alarm title and is read back from a reload. Line ends, a CDATA
    // terminator, outer blanks, entity-like text and a character outside the basic plane must all
    // come back unchanged.
    for (const QString& title : cases) {
        SCOPED_TRACE(title.toStdString());
        const auto document = DocumentOf("<Config/>");
        document->Root().Alarm().Add().SetTitle(title);
        const auto reloaded = TConfigDocument::FromBytes(document->Markup());
        EXPECT_EQ(reloaded->Root().Alarm().Items(0).Title(), title);
    }
}

// A pasted control character would otherwise make the next written file unreadable.
TEST(Records, CharactersXmlCannotHoldAreDropped)
{
    const auto document = DocumentOf("<Config/>");
    const TXMLClockType clock = document->Root().WorldTime().Add();
    QString caption = QStringLiteral("a\x01"
                                     "b\x1f"
                                     "c");
    caption += QChar(0xFFFE);
    // U+FFFE and a lone surrogate are not XML characters, so SetCaption drops them just as it
    // drops \x01 and \x1f.
    caption += QChar(0xD800); // unpaired surrogate
    caption += QLatin1Char('d');
    clock.SetCaption(caption);

    // The dropping happens when the value is set, so the value read before any reload is already
    // 'abcd'.
    EXPECT_EQ(clock.Caption(), QStringLiteral("abcd"));
    EXPECT_EQ(
        TConfigDocument::FromBytes(document->Markup())->Root().WorldTime().Items(0).Caption(), QStringLiteral("abcd"));
}

} // namespace
