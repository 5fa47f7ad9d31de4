/*
 * Drives the options dialog through the main form's menu. The configuration is loaded from a
 * document string, and the prompts and the autostart entry are harness fakes. Each test opens the
 * dialog with WhileOpen, acts on it inside the dialog's own event loop and closes it with OK,
 * Cancel, reject or a tray exit. Afterwards Values reads the stored settings back as one string to
 * compare. The dialog is built at first use and starts on its first page at each opening.
 */
#include "app/ui/options_form.h"

#include "support/main_form_harness.h"
#include "support/test_application.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every check box of the first page; Defaults ticks all of them, and every document here stores
// each one as 0.
const char* const CheckBoxes[]
    = { "RememberToolCB", "MinTrayCB", "StickFormCB", "AutostartCB", "MinStartCB", "NavBarCB", "StatusBarCB" };

// A full configuration with every flag 0 and a sync frequency of 3; theme and autosave are spliced
// in raw, so a test can pass an unreadable or out-of-range value.
QByteArray Document(const QByteArray& theme = "0", const QByteArray& autosave = "0")
{
    return "<Config><Configuration><StoreLastActive>0</StoreLastActive><MinimizeToTray>0</MinimizeToTray>"
           "<MinimizeOnStartup>0</MinimizeOnStartup><Autosave>"
        + autosave
        + "</Autosave><DockForm>0</DockForm><NavigationBar>0</NavigationBar><StatusBar>0</StatusBar>"
          "<Theme>"
        + theme
        + "</Theme><AutoStart>0</AutoStart></Configuration><TimeSync><SyncFrequency>3</SyncFrequency>"
          "</TimeSync></Config>";
}

struct OptionsTest : ::testing::Test, MainFormHarness
{
    // A QApplication rather than a QCoreApplication, because these tests build widgets.
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void Start(const QByteArray& document = Document())
    {
        ASSERT_TRUE(Load(document));
        Create();
        form->show();
    }

    // Opens the dialog from the menu and runs what while it is open; the dialog must be closed by what.
    void WhileOpen(const std::function<void(TOptionsForm&)>& what)
    {
        bool ran = false;
        // A zero-delay timer fires only from a running event loop; Trigger opens the dialog, what
        // runs while it is open, and ran shows afterwards that it did run.
        QTimer::singleShot(0, form.get(), [this, &what, &ran] {
            ran = true;
            what(*Find<TOptionsForm>(QStringLiteral("OptionsForm")));
        });
        ASSERT_TRUE(Trigger(QStringLiteral("ConfigurationItem")));
        EXPECT_TRUE(ran);
        // The dialog is only hidden when it closes, so the same object is found again here and at
        // the next opening.
        EXPECT_FALSE(Find<TOptionsForm>(QStringLiteral("OptionsForm"))->isVisible());
    }

    static void Click(TOptionsForm& dialog, const char* button)
    {
        dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    QString Values() const
    {
        // Ten settings in a fixed order, with the sync frequency last and read from the store;
        // after Defaults and OK each one reads 1.
        const TXMLConfigurationType c = Settings();
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
            .arg(c.StoreLastActive())
            .arg(c.AutoStart())
            .arg(c.MinimizeToTray())
            .arg(c.DockForm())
            .arg(c.MinimizeOnStartup())
            .arg(c.Autosave())
            .arg(c.Theme())
            .arg(c.NavigationBar())
            .arg(c.StatusBar())
            .arg(store.Config().TimeSync().SyncFrequency());
    }
};

TEST_F(OptionsTest, ShowsTheStoredValuesOnTheFirstPage)
{
    Start(Document("2", "4"));
    // Nothing named OptionsForm exists before the first opening.
    EXPECT_EQ(Find<TOptionsForm>(QStringLiteral("OptionsForm")), nullptr); // built at first use
    WhileOpen([](TOptionsForm& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configuration"));
        EXPECT_EQ(dialog.Pages()->currentIndex(), 0);
        EXPECT_EQ(
            dialog.CheckBox(QStringLiteral("AutostartCB"))->text(), QStringLiteral("Autostart on desktop start up"));
        for (const char* name : CheckBoxes) {
            EXPECT_FALSE(dialog.CheckBox(QString::fromLatin1(name))->isChecked()) << name;
        }
        // Autosave 4 and theme 2 come from the document, and UpdateTimeRG index 3 matches the
        // stored sync frequency of 3.
        EXPECT_EQ(dialog.RadioIndex(QStringLiteral("AutosaveRG")), 4);
        EXPECT_EQ(dialog.RadioIndex(QStringLiteral("ThemeRG")), 2);
        EXPECT_EQ(dialog.RadioIndex(QStringLiteral("UpdateTimeRG")), 3);
        // The dialog is left on page 2 and cancelled; the next opening still starts on page 0.
        dialog.Pages()->setCurrentIndex(2);
        Click(dialog, "CancelButton");
    });
    WhileOpen([](TOptionsForm& dialog) {
        EXPECT_EQ(dialog.Pages()->currentIndex(), 0);
        dialog.reject();
    });
}

TEST_F(OptionsTest, DefaultsThenCancelChangesNothing)
{
    Start();
    const QString before = Values();
    WhileOpen([this](TOptionsForm& dialog) {
        Click(dialog, "DefaultsButton");
        // Defaults asks first; with no answer queued, the fake's answer lets the reset go ahead,
        // as the ticked boxes show.
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Confirm"));
        EXPECT_EQ(prompts.shown[0].text,
            QStringLiteral("Are you sure you want to reset the current configuration to the \r\ndefault settings?"));
        EXPECT_EQ(prompts.shown[0].buttons, PromptService::Buttons::YesNo);
        for (const char* name : CheckBoxes) {
            EXPECT_TRUE(dialog.CheckBox(QString::fromLatin1(name))->isChecked()) << name;
        }
        // Cancel after Defaults: the reset touched only the controls, so Values and the bars stay
        // as they were.
        Click(dialog, "CancelButton");
    });
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("Default"));
}

TEST_F(OptionsTest, AnsweringNoChangesNoControl)
{
    Start();
    // No is queued, so Defaults leaves every control as it was loaded.
    prompts.answers = { PromptService::Answer::No };
    WhileOpen([](TOptionsForm& dialog) {
        Click(dialog, "DefaultsButton");
        for (const char* name : CheckBoxes) {
            EXPECT_FALSE(dialog.CheckBox(QString::fromLatin1(name))->isChecked()) << name;
        }
        EXPECT_EQ(dialog.RadioIndex(QStringLiteral("ThemeRG")), 0);
        dialog.reject();
    });
}

TEST_F(OptionsTest, DefaultsThenOkWritesAndAppliesThem)
{
    Start();
    EXPECT_TRUE(NavigationBar()->isHidden());
    WhileOpen([](TOptionsForm& dialog) {
        Click(dialog, "DefaultsButton");
        Click(dialog, "OKButton");
    });
    // All ten settings read 1 after Defaults and OK; theme 1 shows as OfficeXP and the navigation
    // bar appears.
    EXPECT_EQ(Values(), QStringLiteral("1 1 1 1 1 1 1 1 1 1"));
    EXPECT_EQ(ThemeOfBars(), QStringLiteral("OfficeXP"));
    EXPECT_FALSE(NavigationBar()->isHidden());
    // The autostart box ticked by Defaults turns the entry from off to on, so exactly one register
    // call is made.
    EXPECT_EQ(autoStarter.calls, QStringList { QStringLiteral("register Zentrova 1 --minimized") });
}

// The box shows the entry, whatever the document says; only an OK with a changed box writes or removes it, and the
// document keeps what the user chose.
TEST_F(OptionsTest, TheAutostartBoxShowsTheEntryAndOnlyAChangeAtOkTouchesIt)
{
    struct Case
    {
        const char* name;
        bool entryOn;
        bool ticked;
        const char* button;
        QStringList calls;
        int stored;
    };
    // entryOn is the fake entry's state, which the box shows; ticked is what the user sets; calls
    // come only when ticked differs from entryOn and OK is pressed; stored follows ticked at OK
    // and stays 0, as in the document, at Cancel.
    const Case cases[] = {
        { "on, kept", true, true, "OKButton", {}, 1 },
        { "off, kept", false, false, "OKButton", {}, 0 },
        { "turned off", true, false, "OKButton", { QStringLiteral("unregister Zentrova 1") }, 0 },
        { "turned on", false, true, "OKButton", { QStringLiteral("register Zentrova 1 --minimized") }, 1 },
        { "turned off, cancelled", true, false, "CancelButton", {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(); // the document says off
        // The fake entry is set after Start and before the opening, so the box reads it when the
        // dialog opens.
        autoStarter.on = c.entryOn;
        autoStarter.calls.clear();
        WhileOpen([&c](TOptionsForm& dialog) {
            QCheckBox* box = dialog.CheckBox(QStringLiteral("AutostartCB"));
            EXPECT_EQ(box->isChecked(), c.entryOn);
            box->setChecked(c.ticked);
            Click(dialog, c.button);
        });
        EXPECT_EQ(autoStarter.calls, c.calls);
        EXPECT_EQ(Settings().AutoStart(), c.stored);
        EXPECT_TRUE(prompts.shown.empty());
    }
}

TEST_F(OptionsTest, AnAutostartEntryThatCannotBeWrittenIsReportedAfterOk)
{
    Start();
    // The fake's next write fails with this text, which the error prompt must carry.
    autoStarter.failure = QStringLiteral("/home/me/.config/autostart is a file");
    EXPECT_TRUE(prompts.shown.empty()); // the start said nothing
    WhileOpen([](TOptionsForm& dialog) {
        dialog.CheckBox(QStringLiteral("AutostartCB"))->setChecked(true);
        Click(dialog, "OKButton");
    });
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(prompts.shown[0].text,
        QStringLiteral("The autostart entry could not be written: /home/me/.config/autostart is a file"));
}

TEST_F(OptionsTest, AnUnreadableValueShowsItsDefaultAndIsWrittenOnlyAtOk)
{
    Start(Document("x"));
    // Clears whatever the start put in prompts, so only the dialog's own prompts are counted.
    prompts.shown.clear();
    WhileOpen([this](TOptionsForm& dialog) {
        // Theme x cannot be read, so the dialog shows the default, index 1, while the stored value
        // still throws.
        EXPECT_EQ(dialog.RadioIndex(QStringLiteral("ThemeRG")), 1);
        EXPECT_THROW(Settings().Theme(), std::exception); // nothing written yet
        Click(dialog, "OKButton");
    });
    // OK writes the shown default, and no prompt is raised about the bad value.
    EXPECT_EQ(Settings().Theme(), 1);
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(OptionsTest, AChoiceOutOfRangeChecksNoButtonAndIsKeptUnlessPicked)
{
    Start(Document("0", "9"));
    WhileOpen([](TOptionsForm& dialog) {
        // Autosave 9 matches no button, so none is checked, and OK writes 9 back unchanged.
        EXPECT_EQ(dialog.RadioIndex(QStringLiteral("AutosaveRG")), -1);
        Click(dialog, "OKButton");
    });
    EXPECT_EQ(Settings().Autosave(), 9);
    WhileOpen([](TOptionsForm& dialog) {
        // Picking a button replaces the kept value.
        dialog.SetRadioIndex(QStringLiteral("AutosaveRG"), 2);
        Click(dialog, "OKButton");
    });
    EXPECT_EQ(Settings().Autosave(), 2);
}

TEST_F(OptionsTest, ExitFromTheTrayWithTheDialogOpenWritesNothingOfIt)
{
    Start();
    const QString before = Values();
    WhileOpen([this](TOptionsForm& dialog) {
        dialog.CheckBox(QStringLiteral("StatusBarCB"))->setChecked(true);
        dialog.SetRadioIndex(QStringLiteral("ThemeRG"), 3);
        // The tray's exit ends the dialog as well; its unapplied status bar and theme changes
        // reach neither the settings nor the saved file.
        Trigger(QStringLiteral("TrayExitItem"));
    });
    EXPECT_EQ(Values(), before);
    QFile saved(dir.path() + QStringLiteral("/Config.xml"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file on disk still has the status bar off.
    EXPECT_TRUE(saved.readAll().contains("<StatusBar>0</StatusBar>"));
}

} // namespace
