// The frame's own parts: themes, ApplySettings with autostart, help, web links, About, no tray, placement and
// snapping (offscreen, with fakes).
#include "app/ui/about_form.h"
#include "app/ui/da_sticky_form.h"
#include "app/ui/help_form.h"
#include "app/ui/main_menus.h"
#include "app/ui/page_control.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "widgets/da_help_combo_box.h"
#include "widgets/da_panel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The Configuration element with every value set; overrides: elements that replace their default.
QByteArray Document(const QByteArray& overrides)
{
    // Each pair names an element and the value it gets when the overrides do not already open that
    // element. For example, overrides "<Theme>3</Theme>" skip Theme and receive the other eight
    // appended, so every setting the window reads exists. Autosave is 0 here.
    const std::pair<const char*, const char*> defaults[] = { { "StoreLastActive", "1" }, { "MinimizeToTray", "1" },
        { "MinimizeOnStartup", "1" }, { "Autosave", "0" }, { "DockForm", "1" }, { "NavigationBar", "1" },
        { "StatusBar", "1" }, { "Theme", "1" }, { "AutoStart", "0" } };
    QByteArray configuration = overrides;
    for (const auto& [name, value] : defaults) {
        const QByteArray element(name);
        // The override is recognized only by its literal opening tag "<Name>". The test bodies
        // always write elements in that form.
        if (!overrides.contains(QByteArray("<" + element + ">"))) {
            configuration += QByteArray("<" + element + ">" + value + "</" + element + ">");
        }
    }
    // Overrides come first, followed by the appended defaults, all inside one Configuration
    // element.
    return "<Config><Configuration>" + configuration + "</Configuration></Config>";
}

const QByteArray Base;

// Combines gtest with the harness. The harness supplies the window (form), the fakes the tests
// inspect (prompts, autoStarter, launcher, pointer) and Settings().
struct ShellTest : ::testing::Test, MainFormHarness
{
    // Runs once for the suite, so a QApplication exists before any test builds widgets.
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    // Tests call this several times, once per configuration. Each call loads its own document and
    // creates the window again. minimize is passed straight to Create.
    void Start(const QByteArray& configuration, bool minimize = false)
    {
        // ASSERT_TRUE in a void helper returns only from Start, not from the calling test, so a
        // failed load lets the test go on.
        ASSERT_TRUE(Load(Document(configuration)));
        Create(PlaceholderPages(), minimize);
    }
};

// Theme 3 yields Tristan2. Its sheet goes on the menu bar, the navigation bar and the tray menu,
// while the window's own sheet stays empty. Setting theme 0 and applying again gives Default and
// clears the menu bar's sheet.
TEST_F(ShellTest, ThemesGoOnTheBarsAndMenusOnly)
{
    Start(Base + "<Theme>3</Theme>");
    EXPECT_EQ(form->CurrentTheme(), QStringLiteral("Tristan2"));
    EXPECT_FALSE(form->menuBar()->styleSheet().isEmpty());
    EXPECT_EQ(form->NavigationBar()->styleSheet(), form->menuBar()->styleSheet());
    EXPECT_EQ(form->Menus().TrayMenu()->styleSheet(), form->menuBar()->styleSheet());
    EXPECT_TRUE(form->styleSheet().isEmpty());
    // The menu bar's menus take its sheet; the pages do not.
    const auto styled = [](const QWidget* widget) {
        // Qt gives QStyleSheetStyle to a widget that a style sheet reaches, whether its own or an
        // ancestor's. The class name therefore shows whether any sheet applies.
        return QByteArray(widget->style()->metaObject()->className()) == "QStyleSheetStyle";
    };
    EXPECT_TRUE(styled(form->menuBar()->findChild<QMenu*>(QStringLiteral("HelpMenu"))));
    EXPECT_TRUE(styled(form->Menus().TrayMenu()));
    // The pages sit outside the styled bars and menus, so they keep the plain style.
    EXPECT_FALSE(styled(form->PageControl()));

    Settings().SetTheme(0);
    form->ApplySettings();
    EXPECT_EQ(form->CurrentTheme(), QStringLiteral("Default"));
    EXPECT_TRUE(form->menuBar()->styleSheet().isEmpty());
}

// Theme 7 starts as OfficeXP. Setting 2 then gives Stripes, and a later -1 leaves Stripes in place
// without raising a prompt.
TEST_F(ShellTest, AThemeOutsideTheTableKeepsTheCurrentOneSilently)
{
    Start(Base + "<Theme>7</Theme>");
    EXPECT_EQ(form->CurrentTheme(), QStringLiteral("OfficeXP"));
    Settings().SetTheme(2);
    form->ApplySettings();
    Settings().SetTheme(-1);
    form->ApplySettings();
    EXPECT_EQ(form->CurrentTheme(), QStringLiteral("Stripes"));
    // prompts records every message shown, so an empty list proves the bad value was reported to
    // nobody.
    EXPECT_TRUE(prompts.shown.empty());
}

// NavigationBar "x" cannot be read. The feature step and the theme before it still run, the status
// bar step after it is skipped, and one Error prompt appears. Autostart is registered anyway.
TEST_F(ShellTest, TheGuardRunsTheFeatureStepFirstAndStopsAtTheFirstFailure)
{
    int featureRuns = 0;
    // Counts how often the feature's settings step runs during Create.
    applyFeatureSettings = [&featureRuns] { ++featureRuns; };
    ASSERT_TRUE(Load(Document(Base
        + "<Theme>2</Theme><NavigationBar>x</NavigationBar><StatusBar>0</StatusBar>"
          "<AutoStart>1</AutoStart>")));
    Create();
    EXPECT_EQ(featureRuns, 1);
    EXPECT_EQ(form->CurrentTheme(), QStringLiteral("Stripes")); // applied before the failure
    EXPECT_FALSE(form->statusBar()->isHidden()); // after it: skipped
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_TRUE(prompts.shown[0].text.startsWith(
        QStringLiteral("The configuration file 'config.xml' contains invalid data!\r\n")));
    // Exactly one register call shows that autostart ran even though the guarded steps had already
    // failed.
    EXPECT_EQ(autoStarter.calls, QStringList { QStringLiteral("register Zentrova 1 minimize") }); // outside the guard

    // The feature's step comes first: when it fails, nothing of the frame's is applied.
    applyFeatureSettings = [] { throw std::runtime_error("sounds"); };
    ASSERT_TRUE(Load(Document(Base + "<Theme>3</Theme>")));
    Create();
    // OfficeXP is what the window shows when no theme was applied. So Theme 3 was never reached
    // once the feature step threw.
    EXPECT_EQ(form->CurrentTheme(), QStringLiteral("OfficeXP"));
}

// The fake fails every call with "no room". At start the unregister failure is silent. After
// start, ApplySettings(true) reports write and remove failures, each with the reason appended.
TEST_F(ShellTest, AutostartFollowsTheSettingAndIsSilentAtStart)
{
    autoStarter.failure = QStringLiteral("no room");
    Start(Base + "<AutoStart>0</AutoStart>");
    EXPECT_EQ(autoStarter.calls, QStringList { QStringLiteral("unregister Zentrova 1") });
    EXPECT_TRUE(prompts.shown.empty());
    Settings().SetAutoStart(1);
    // Only calls made with true, as here, turn an autostart failure into a prompt. The call made
    // by Start showed none.
    form->ApplySettings(true);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The autostart entry could not be written: no room"));
    Settings().SetAutoStart(0);
    form->ApplySettings(true);
    EXPECT_EQ(prompts.shown.back().text, QStringLiteral("The autostart entry could not be removed: no room"));
}

// The help form does not exist until the first help command. That command opens it maximized on
// the contents topic. A page header's help button opens that page's topic, and an unknown topic
// shows a not-found text.
TEST_F(ShellTest, HelpEntryPointsOpenTheirTopics)
{
    Start(Base);
    EXPECT_EQ(form->HelpForm(), nullptr); // built at first use
    ASSERT_TRUE(form->Menus().Trigger(TCommand::HelpContents));
    ASSERT_NE(form->HelpForm(), nullptr);
    EXPECT_TRUE(form->HelpForm()->isVisible());
    EXPECT_TRUE(form->HelpForm()->isMaximized());
    EXPECT_EQ(form->HelpForm()->CurrentTopic(), QStringLiteral("What_is_Zentrova.htm"));

    form->SwitchPage(2);
    // The header is searched for under the page's parent widget, not under the page itself.
    auto* header = form->PageControl()->Page(2)->parentWidget()->findChild<TPageHeader*>();
    ASSERT_NE(header, nullptr);
    Q_EMIT header->HelpClicked();
    EXPECT_EQ(form->HelpForm()->CurrentTopic(), QStringLiteral("World_Time_Screen.htm"));

    form->ShowHelpTopic(QStringLiteral("Nothing.htm"));
    EXPECT_EQ(form->HelpForm()->Browser()->toPlainText(),
        QStringLiteral("The help topic \"Nothing.htm\" could not be found."));
}

TEST_F(ShellTest, AQuestionInTheHelpBoxSearchesTheHelp)
{
    Start(Base);
    TDaHelpComboBox* box = form->HelpBox();
    EXPECT_EQ(form->menuBar()->cornerWidget(Qt::TopRightCorner), box);
    // The box sits in the menu bar's top-right corner at a fixed 164 pixels wide.
    EXPECT_EQ(box->width(), 164);
    EXPECT_EQ(box->NotifyText(), QStringLiteral("Type a question for help"));
    form->show();
    // The streamed values show the box's x, its width and the bar width whenever the box does not
    // fit inside the bar.
    EXPECT_TRUE(form->menuBar()->rect().contains(box->geometry()))
        << box->geometry().x() << "+" << box->geometry().width() << " in " << form->menuBar()->width();
    box->setEditText(QStringLiteral("autostart Login"));
    // Return submits the typed question. "autostart Login" leads to Config.htm and shows the help
    // form.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_NE(form->HelpForm(), nullptr);
    EXPECT_EQ(form->HelpForm()->CurrentTopic(), QStringLiteral("Config.htm"));
    EXPECT_TRUE(form->HelpForm()->isVisible());

    // A question with no match fills the result label instead of changing the topic.
    form->HelpQuestion(QStringLiteral("zzzyx"));
    EXPECT_EQ(form->HelpForm()->ResultText()->text(), QStringLiteral("No topics found."));
}

// The three web commands go to the fake launcher, never to a real browser. Each must give a valid
// URL with a host.
TEST_F(ShellTest, WebLinksGoToTheDesktop)
{
    Start(Base);
    for (const TCommand link : { TCommand::WebSite, TCommand::ProductPage, TCommand::Support }) {
        ASSERT_TRUE(form->Menus().Trigger(link));
    }
    ASSERT_EQ(launcher.addresses.size(), 3u);
    // Only neighbouring addresses are compared: the first differs from the second, and the second
    // from the third.
    EXPECT_NE(launcher.addresses[0], launcher.addresses[1]);
    EXPECT_NE(launcher.addresses[1], launcher.addresses[2]);
    for (const QUrl& address : launcher.addresses) {
        EXPECT_TRUE(address.isValid() && !address.host().isEmpty()) << address.toString().toStdString();
    }
}

TEST_F(ShellTest, AboutShowsTheVersionAndTheLogoOpensTheSite)
{
    Start(Base);
    form->show();
    QString label;
    // The About form keeps Trigger from returning while it is shown, so the checks are queued with
    // a zero timer. They run inside that wait, and Escape then closes the form so Trigger returns.
    QTimer::singleShot(0, form.get(), [this, &label] {
        TAboutForm* about = form->AboutForm();
        ASSERT_NE(about, nullptr);
        label = about->VersionLabelWidget()->text();
        // Clicking the logo hands exactly one address to the launcher, which the count after
        // Trigger confirms.
        about->findChild<QToolButton*>(QStringLiteral("LogoButton"))->click();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    ASSERT_TRUE(form->Menus().Trigger(TCommand::About));
    EXPECT_EQ(label, QStringLiteral("Version 0.1"));
    ASSERT_EQ(launcher.addresses.size(), 1u);
    EXPECT_FALSE(form->AboutForm()->isVisible());
}

// Without a tray, a minimized start shows the window minimized rather than hidden. Close then
// leaves it visible and not closing.
TEST_F(ShellTest, WithoutATrayTheWindowMinimizesInsteadOfHiding)
{
    trayAvailable = [] { return false; };
    Start(Base, true);
    EXPECT_FALSE(form->StartsHidden());
    form->ShowAtStart();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
    form->showNormal();
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->Closing());

    // Clearing the override and starting again makes StartsHidden true, so only the tray answer
    // decides a hidden start.
    trayAvailable = {};
    Start(Base, true);
    EXPECT_TRUE(form->StartsHidden());
}

struct PlacementTest : ShellTest
{
    QString IniPath() const { return FormPosPath(dir.path()); }
    void Store(const QString& text)
    {
        // The Mirabeck folder must exist first, because QFile::open does not create missing
        // directories.
        QDir().mkpath(dir.path() + QStringLiteral("/Mirabeck"));
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // availableGeometry leaves out panels and docks, so it is the area a restored window must fit
    // into.
    QRect Area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// A stored place on screen is restored exactly. One at 5000,-3000 keeps its 600x420 size but is
// moved inside the area. A maximized 9000x9000 entry is maximized while its normal geometry stays
// within the area.
TEST_F(PlacementTest, AStoredPlaceComesBackAndOneOffEveryScreenIsPulledOntoOne)
{
    formPos = std::make_unique<TFormPos>(IniPath());
    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nMaximized=0\nLeft=30\nTop=40\n"));
    Start(Base);
    EXPECT_EQ(form->geometry(), QRect(30, 40, 600, 420));

    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nMaximized=0\nLeft=5000\nTop=-3000\n"));
    Start(Base);
    EXPECT_TRUE(Area().contains(form->geometry())) << form->geometry().x() << "," << form->geometry().y();
    EXPECT_EQ(form->size(), QSize(600, 420));

    Store(QStringLiteral("[FormPosition]\nWidth=9000\nHeight=9000\nMaximized=1\nLeft=0\nTop=0\n"));
    Start(Base);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(Area().contains(form->normalGeometry()));
}

// Without a file the designed 615x421 is used. A file lacking Top keeps the stored size but the
// designed position. A file lacking Maximized is ignored entirely, so the size falls back to
// 615x421.
TEST_F(PlacementTest, FirstRunKeepsTheDesignedSizeAndAMissingPlaceLeavesThePlaceToTheDesktop)
{
    formPos = std::make_unique<TFormPos>(IniPath());
    Start(Base);
    EXPECT_EQ(form->size(), QSize(615, 421));
    // The designed position is saved so that the file without Top can be compared against it.
    const QPoint designed = form->pos();

    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nMaximized=0\nLeft=30\n"));
    Start(Base);
    EXPECT_EQ(form->size(), QSize(600, 420));
    EXPECT_EQ(form->pos(), designed);

    Store(QStringLiteral("[FormPosition]\nWidth=600\nHeight=420\nLeft=30\nTop=40\n")); // Maximized missing
    Start(Base);
    EXPECT_EQ(form->size(), QSize(615, 421));
}

// SessionEnding and ExitProgram each store the window's place. While maximized, the stored size
// and position are the ones set before maximizing, and the maximized flag is set.
TEST_F(PlacementTest, ExitAndSessionEndStoreThePlacement)
{
    formPos = std::make_unique<TFormPos>(IniPath());
    Start(Base);
    form->show();
    form->setGeometry(50, 60, 610, 430);
    form->SessionEnding();
    // Load returns an empty result when nothing is stored, which the ASSERT guards before
    // dereferencing.
    auto stored = formPos->Load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->position, QPoint(50, 60));
    form->setGeometry(70, 80, 620, 440);
    form->showMaximized();
    form->ExitProgram();
    stored = formPos->Load();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->maximized);
    EXPECT_EQ(stored->size, QSize(620, 440));
    EXPECT_EQ(stored->position, QPoint(70, 80));
}

// The fake pointer is set to report the button held, so the move to x 20 stays where it is at
// first. Docking happens later, once the button is reported released.
TEST_F(PlacementTest, ADroppedWindowDocksOnceTheButtonIsReleased)
{
    Start(Base);
    form->show();
    form->move(100, 100);
    pointer.heldFor = 1;
    form->move(20, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(20, 100)); // the button is still held
    // The target is the available area's left edge at screen y 100. For an area starting at (0, 0)
    // that is (0, 100). QTRY polls for up to 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(form->frameGeometry().topLeft(), Area().topLeft() + QPoint(0, 100 - Area().top()), 2000);

    form->move(40, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(40, 100));

    // DockForm 0 turns snapping off, so even a move to x 10 stays where it is.
    Settings().SetDockForm(0);
    form->ApplySettings();
    form->move(10, 100);
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(10, 100));
}

// TDaStickyForm throws std::logic_error for a null owner, for a child widget, and for a second
// instance on the same window.
TEST(StickyForm, OneOwnerOneInstance)
{
    EnsureApplication<QApplication>();
    FakePointerButtons pointer;
    const auto area = [](const QRect&) { return QRect(0, 0, 800, 600); };
    EXPECT_THROW(TDaStickyForm(nullptr, pointer, area), std::logic_error);
    QWidget window;
    QWidget child(&window);
    EXPECT_THROW(TDaStickyForm(&child, pointer, area), std::logic_error);
    new TDaStickyForm(&window, pointer, area);
    EXPECT_THROW(new TDaStickyForm(&window, pointer, area), std::logic_error);
}

} // namespace
