/*
 * Checks TSoundsPage placed in the main window harness: each test loads an XML settings document,
 * puts the page at its index among placeholder pages, and creates the form, whose ApplySettings
 * calls the page's LoadSettings. Helpers find child widgets by object name and check that each
 * path box and its browse button agree on being in use. Tests cover showing each stored hourly
 * kind, the message for an unreadable kind, the check box and radios writing to the store at once,
 * choosing files, reloading, and a stored page surviving exit and restart.
 */
#include "sounds/ui/sounds_page.h"
#include "support/accessible_action.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The page's place in the page list, matching LastActivePage 3 in Document.
constexpr int SoundsPageIndex = 3;

// The three values are pasted into the XML unescaped, so a test can store a kind such as "x" that
// does not parse.
QByteArray Document(const QByteArray& tick, const QByteArray& kind, const QByteArray& filePath)
{
    return "<Config><Sounds><TickEverySecond>" + tick + "</TickEverySecond><SoundEveryHour><Kind>" + kind
        + "</Kind><FilePath>" + filePath
        + "</FilePath></SoundEveryHour></Sounds><Configuration><LastActivePage>3</LastActivePage>"
          "<StoreLastActive>1</StoreLastActive><MinimizeToTray>0</MinimizeToTray><Autosave>0</Autosave>"
          "<NavigationBar>1</NavigationBar><StatusBar>1</StatusBar><Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</AutoStart></Configuration></Config>";
}

// The page inside the main window, loaded by ApplySettings as the composition root plugs it.
struct SoundsPageTest : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    TSoundsPage* page = nullptr;

    // The page's getter reads the store on each call. applyFeatureSettings is set before Create,
    // so the form's ApplySettings reaches the page's LoadSettings.
    void Start(const QByteArray& document)
    {
        ASSERT_TRUE(Load(document));
        TPageList pages = PlaceholderPages();
        auto sounds = std::make_unique<TSoundsPage>(
            [this] { return store.Config().Sounds(); }, prompts, QStringLiteral("/opt/zentrova/Sound/"));
        page = sounds.get();
        pages[SoundsPageIndex] = std::move(sounds);
        applyFeatureSettings = [this] { page->LoadSettings(); };
        Create(std::move(pages));
    }

    // A missing widget fails the test with its name and returns null.
    template <typename Widget> Widget* Find(const char* name) const
    {
        auto* widget = page->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QRadioButton* Radio(const char* name) const { return Find<QRadioButton>(name); }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    // In use means the button is enabled and the box has the page's Base colour; out of use means
    // the box has the page's Button colour. Both checks run, and the button's state is returned.
    bool InUse(const char* edit, const char* button) const
    {
        const QColor base = Edit(edit)->palette().color(QPalette::Base);
        const bool enabled = Button(button)->isEnabled();
        EXPECT_EQ(base == page->palette().color(QPalette::Base), enabled) << edit;
        EXPECT_EQ(base == page->palette().color(QPalette::Button), !enabled) << edit;
        return enabled;
    }
    // Read from the store on each call; tests also set values through it before calling
    // ApplySettings and expect the page to show them.
    TXMLSoundEveryHourType Hourly() const { return store.Config().Sounds().SoundEveryHour(); }
};

struct LoadCase
{
    const char* name;
    const char* kind;
    // checked is compared with each radio's name, so "" matches none.
    const char* checked; // the radio checked, or "" for none
    const char* ringText;
    const char* bellText;
};

class SoundsPageLoad : public SoundsPageTest, public ::testing::WithParamInterface<LoadCase>
{ };

} // namespace

// The stored path shows only in the box of the stored kind. Kind 7 checks no radio and leaves both
// boxes empty, and the stored kind is left as it was.
TEST_P(SoundsPageLoad, ApplySettingsShowsTheStoredKind)
{
    const LoadCase& row = GetParam();
    Start(Document("1", row.kind, "/music/hour.mp3"));
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(Find<QCheckBox>("TickEverySecondCB")->isChecked());
    for (const char* radio : { "NoneSoundRadio", "RingSoundRadio", "BellSoundRadio" }) {
        EXPECT_EQ(Radio(radio)->isChecked(), QByteArray(radio) == row.checked) << radio;
    }
    EXPECT_EQ(Edit("RingEdit")->text(), QString::fromUtf8(row.ringText));
    EXPECT_EQ(Edit("BellEdit")->text(), QString::fromUtf8(row.bellText));
    EXPECT_EQ(InUse("RingEdit", "RingButton"), QByteArray(row.checked) == "RingSoundRadio");
    EXPECT_EQ(InUse("BellEdit", "BellButton"), QByteArray(row.checked) == "BellSoundRadio");
    EXPECT_EQ(Hourly().Kind(), QByteArray(row.kind).toInt()); // loading changes nothing
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundsPageLoad,
    ::testing::Values(LoadCase { "None", "0", "NoneSoundRadio", "", "" },
        LoadCase { "Ring", "1", "RingSoundRadio", "/music/hour.mp3", "" },
        LoadCase { "Bell", "2", "BellSoundRadio", "", "/music/hour.mp3" }, LoadCase { "Unknown", "7", "", "", "" }),
    [](const auto& row) { return std::string(row.param.name); });

// "x" is not a number, so loading shows exactly one message, which starts with the invalid-data
// text.
TEST_F(SoundsPageTest, UnreadableKindGivesApplySettingsMessage)
{
    Start(Document("0", "x", ""));
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_TRUE(
        prompts.shown[0].text.startsWith(QStringLiteral("The configuration file 'config.xml' contains invalid data!")));
}

// Each click writes to the store at once, with no separate save.
TEST_F(SoundsPageTest, CheckBoxWritesAtOnce)
{
    Start(Document("0", "0", ""));
    Find<QCheckBox>("TickEverySecondCB")->click();
    EXPECT_EQ(store.Config().Sounds().TickEverySecond(), 1);
    Find<QCheckBox>("TickEverySecondCB")->click();
    EXPECT_EQ(store.Config().Sounds().TickEverySecond(), 0);
}

// The space bar and assistive technology (AT-SPI's "Toggle") change the state without a click.
TEST_F(SoundsPageTest, StateChangedWithoutAClickWritesAtOnce)
{
    Start(Document("0", "0", ""));
    ToggleAccessibly(Find<QCheckBox>("TickEverySecondCB"));
    EXPECT_EQ(store.Config().Sounds().TickEverySecond(), 1);
    Find<QCheckBox>("TickEverySecondCB")->setFocus();
    QTest::keyClick(Find<QCheckBox>("TickEverySecondCB"), Qt::Key_Space);
    EXPECT_EQ(store.Config().Sounds().TickEverySecond(), 0);
    ToggleAccessibly(Radio("BellSoundRadio"));
    EXPECT_EQ(Hourly().Kind(), 2);
    EXPECT_TRUE(InUse("BellEdit", "BellButton"));
    EXPECT_FALSE(InUse("RingEdit", "RingButton"));
}

// Kind 7 is loaded first, so no radio starts checked; clicking radios changes only Kind, and
// FilePath stays as loaded.
TEST_F(SoundsPageTest, RadiosWriteTheKindAndNeverThePath)
{
    Start(Document("0", "7", "/music/hour.mp3"));
    Radio("BellSoundRadio")->click();
    EXPECT_EQ(Hourly().Kind(), 2);
    EXPECT_TRUE(InUse("BellEdit", "BellButton"));
    EXPECT_FALSE(InUse("RingEdit", "RingButton"));
    Radio("RingSoundRadio")->click();
    EXPECT_EQ(Hourly().Kind(), 1);
    EXPECT_TRUE(InUse("RingEdit", "RingButton"));
    EXPECT_FALSE(InUse("BellEdit", "BellButton"));
    Radio("NoneSoundRadio")->click();
    EXPECT_EQ(Hourly().Kind(), 0);
    EXPECT_FALSE(InUse("RingEdit", "RingButton"));
    EXPECT_EQ(Hourly().FilePath(), QStringLiteral("/music/hour.mp3"));
}

TEST_F(SoundsPageTest, FileChoiceStartsInTheSoundFolderAndStoresThePath)
{
    Start(Document("0", "1", ""));
    // Answers are taken in order: a path for the ring, nullopt as a cancelled choice, then a path
    // for the bell.
    prompts.fileAnswers = { QStringLiteral("/music/ring.mp3"), std::nullopt, QStringLiteral("/music/Bell.WAV") };
    Button("RingButton")->click();
    ASSERT_EQ(prompts.fileChoices.size(), 1U);
    // The sound folder was given with a trailing slash and is offered without it.
    EXPECT_EQ(prompts.fileChoices[0].folder, QStringLiteral("/opt/zentrova/Sound"));
    EXPECT_EQ(prompts.fileChoices[0].filters,
        (QStringList { QStringLiteral("Wave files (*.wav)"), QStringLiteral("MP3 files (*.mp3)"),
            QStringLiteral("All files (*.*)") }));
    EXPECT_EQ(Edit("RingEdit")->text(), QStringLiteral("/music/ring.mp3"));
    EXPECT_EQ(Hourly().FilePath(), QStringLiteral("/music/ring.mp3"));

    Button("RingButton")->click(); // cancelled
    EXPECT_EQ(Edit("RingEdit")->text(), QStringLiteral("/music/ring.mp3"));
    EXPECT_EQ(Hourly().FilePath(), QStringLiteral("/music/ring.mp3"));

    Radio("BellSoundRadio")->click();
    EXPECT_EQ(Hourly().FilePath(), QStringLiteral("/music/ring.mp3")); // the bell strikes with the ring's file
    Button("BellButton")->click();
    EXPECT_EQ(Edit("BellEdit")->text(), QStringLiteral("/music/Bell.WAV"));
    EXPECT_EQ(Edit("RingEdit")->text(), QStringLiteral("/music/ring.mp3")); // the other box keeps what it showed
    EXPECT_EQ(Hourly().FilePath(), QStringLiteral("/music/Bell.WAV"));
}

TEST_F(SoundsPageTest, ReloadKeepsTheOtherBoxText)
{
    Start(Document("0", "1", "/music/ring.mp3"));
    // Changes the store behind the page, then reloads it through the form.
    Hourly().SetKind(2);
    Hourly().SetFilePath(QStringLiteral("/music/bell.wav"));
    form->ApplySettings();
    // The ring box keeps its earlier text, since only the box of the stored kind is refilled.
    EXPECT_EQ(Edit("RingEdit")->text(), QStringLiteral("/music/ring.mp3"));
    EXPECT_EQ(Edit("BellEdit")->text(), QStringLiteral("/music/bell.wav"));
    EXPECT_TRUE(Radio("BellSoundRadio")->isChecked());
}

TEST_F(SoundsPageTest, ExitStoresThePageAndARestartShowsItAgain)
{
    Start(Document("0", "0", ""));
    form->show();
    Find<QCheckBox>("TickEverySecondCB")->click();
    Radio("BellSoundRadio")->click();
    prompts.fileAnswers = { QStringLiteral("/opt/zentrova/Sound/Bell.wav") };
    Button("BellButton")->click();
    // Exit writes the settings, and resetting the form destroys the window before the store is
    // read again.
    form->ExitProgram();
    form.reset();

    store.Load(); // as the next start reads the file
    TPageList pages = PlaceholderPages();
    auto sounds = std::make_unique<TSoundsPage>(
        [this] { return store.Config().Sounds(); }, prompts, QStringLiteral("/opt/zentrova/Sound/"));
    // page is reset before Create, so the applyFeatureSettings hook set in Start, which reads
    // page, loads the new page.
    page = sounds.get();
    pages[SoundsPageIndex] = std::move(sounds);
    Create(std::move(pages));
    EXPECT_TRUE(Find<QCheckBox>("TickEverySecondCB")->isChecked());
    EXPECT_TRUE(Radio("BellSoundRadio")->isChecked());
    EXPECT_EQ(Edit("BellEdit")->text(), QStringLiteral("/opt/zentrova/Sound/Bell.wav"));
    EXPECT_TRUE(InUse("BellEdit", "BellButton"));
}

TEST_F(SoundsPageTest, UnknownKindClearsTheRadiosUntilTheUserPicks)
{
    Start(Document("0", "1", "/music/ring.mp3"));
    // Kind 5 is no known kind, so after reloading no radio is checked and neither box is in use.
    // The kind stays 5 until a radio is clicked.
    Hourly().SetKind(5);
    form->ApplySettings();
    for (const char* radio : { "NoneSoundRadio", "RingSoundRadio", "BellSoundRadio" }) {
        EXPECT_FALSE(Radio(radio)->isChecked()) << radio;
    }
    EXPECT_FALSE(InUse("RingEdit", "RingButton"));
    EXPECT_EQ(Hourly().Kind(), 5);
    Radio("RingSoundRadio")->click();
    EXPECT_EQ(Hourly().Kind(), 1);
}
