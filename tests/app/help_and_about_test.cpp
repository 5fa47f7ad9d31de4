// Help and About: the help viewer from the menu, the pages' help pictures and the question box; the maker's web
// pages; the About box (offscreen, with fakes).
#include "app/main_form_fixture.h"
#include "app/ui/about_form.h"
#include "app/ui/help_and_about.h"
#include "app/ui/help_form.h"
#include "widgets/da_help_combo_box.h"
#include "widgets/da_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// Builds on FramePartsTest, which starts the main window with fakes. Help finds the single
// THelpAndAbout object by its object name.
struct HelpAndAboutTest : FramePartsTest
{
    // The help viewer is a window of its own, not the main window's child.
    static THelpForm* HelpViewer()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* viewer = qobject_cast<THelpForm*>(window)) {
                return viewer;
            }
        }
        return nullptr;
    }
    THelpAndAbout& Help() const { return *Find<THelpAndAbout>(QStringLiteral("HelpAndAbout")); }
};

} // namespace

TEST_F(HelpAndAboutTest, HelpEntryPointsOpenTheirTopics)
{
    Start(Base);
    EXPECT_EQ(HelpViewer(), nullptr); // built at first use
    ASSERT_TRUE(Trigger(QStringLiteral("ContentsItem")));
    ASSERT_NE(HelpViewer(), nullptr);
    EXPECT_TRUE(HelpViewer()->isVisible());
    EXPECT_TRUE(HelpViewer()->isMaximized());
    EXPECT_EQ(HelpViewer()->CurrentTopic(), QStringLiteral("What_is_Zentrova.htm"));

    // The page header's help signal must open the topic belonging to page 2.
    Pages()->Switch(2);
    auto* header = Pages()->Page(2)->parentWidget()->findChild<TPageHeader*>();
    ASSERT_NE(header, nullptr);
    Q_EMIT header->HelpClicked();
    EXPECT_EQ(HelpViewer()->CurrentTopic(), QStringLiteral("World_Time_Screen.htm"));

    // An unknown topic shows a message in the browser rather than failing.
    Help().ShowTopic(QStringLiteral("Nothing.htm"));
    EXPECT_EQ(
        HelpViewer()->Browser()->toPlainText(), QStringLiteral("The help topic \"Nothing.htm\" could not be found."));
}

TEST_F(HelpAndAboutTest, AQuestionInTheHelpBoxSearchesTheHelp)
{
    Start(Base);
    TDaHelpComboBox* box = Find<TDaHelpComboBox>(QStringLiteral("HelpCB"));
    EXPECT_EQ(form->menuBar()->cornerWidget(Qt::TopRightCorner), box);
    // At least 164 pixels wide. The check after showing also requires the box to lie inside the
    // menu bar.
    EXPECT_GE(box->width(), 164);
    EXPECT_EQ(box->NotifyText(), QStringLiteral("Type a question for help"));
    form->show();
    EXPECT_TRUE(form->menuBar()->rect().contains(box->geometry()))
        << box->geometry().x() << "+" << box->geometry().width() << " in " << form->menuBar()->width();
    box->setEditText(QStringLiteral("autostart Login"));
    // Return submits the question, and the search opens its first topic in the viewer.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_NE(HelpViewer(), nullptr);
    EXPECT_EQ(HelpViewer()->CurrentTopic(), QStringLiteral("Config.htm"));
    EXPECT_TRUE(HelpViewer()->isVisible());

    Help().Search(QStringLiteral("zzzyx"));
    EXPECT_EQ(HelpViewer()->ResultText()->text(), QStringLiteral("No topics found."));
}

// The prompt shows whole, in the usual font and in a large one.
TEST_F(HelpAndAboutTest, TheHelpBoxShowsItsWholePrompt)
{
    const QFont usual = QApplication::font();
    // 0 keeps the default font, and 16 points tests a large one. The font is set before Start so
    // the new form is built with it.
    for (const double points : { 0.0, 16.0 }) {
        SCOPED_TRACE(points);
        QFont font = usual;
        if (points > 0) {
            font.setPointSizeF(points);
        }
        QApplication::setFont(font);
        Start(Base);
        form->show();
        const QLineEdit* edit = Find<TDaHelpComboBox>(QStringLiteral("HelpCB"))->lineEdit();
        // processEvents lets the layout settle so the line edit has its final width.
        QApplication::processEvents();
        // A line edit draws its text 2 pixels inside its text margins, elided to what fits.
        const QMargins margins = edit->textMargins();
        const int room = edit->width() - 2 * 2 - margins.left() - margins.right();
        // If eliding to the available room returns the whole prompt, nothing was cut.
        EXPECT_EQ(edit->fontMetrics().elidedText(edit->placeholderText(), Qt::ElideRight, room),
            QStringLiteral("Type a question for help"))
            << room << " pixels for " << edit->fontMetrics().horizontalAdvance(edit->placeholderText());
        // Destroys the form so the next font size builds a fresh one.
        form.reset();
    }
    // Restores the application font so later tests are unaffected.
    QApplication::setFont(usual);
}

TEST_F(HelpAndAboutTest, WebLinksGoToTheDesktop)
{
    Start(Base);
    for (const char* link : { "WebSiteItem", "ProductPageItem", "SupportItem" }) {
        ASSERT_TRUE(Trigger(QString::fromLatin1(link)));
    }
    // Each link goes to the fake launcher, which records three distinct addresses, each with a
    // host.
    ASSERT_EQ(launcher.addresses.size(), 3u);
    EXPECT_NE(launcher.addresses[0], launcher.addresses[1]);
    EXPECT_NE(launcher.addresses[1], launcher.addresses[2]);
    for (const QUrl& address : launcher.addresses) {
        EXPECT_TRUE(address.isValid() && !address.host().isEmpty()) << address.toString().toStdString();
    }
}

TEST_F(HelpAndAboutTest, AboutShowsTheVersionAndTheLogoOpensTheSite)
{
    Start(Base);
    form->show();
    QString label;
    // Queued before the box opens, the zero timer runs while the box is showing. It reads the
    // label, clicks the logo, then presses Escape so the box closes.
    QTimer::singleShot(0, form.get(), [this, &label] {
        TAboutForm* about = Find<TAboutForm>(QStringLiteral("AboutForm"));
        ASSERT_NE(about, nullptr);
        label = about->VersionLabelWidget()->text();
        about->findChild<QToolButton*>(QStringLiteral("LogoButton"))->click();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    ASSERT_TRUE(Trigger(QStringLiteral("AboutItem")));
    EXPECT_EQ(label, QStringLiteral("Version 0.1"));
    // Only the logo click reached the launcher.
    ASSERT_EQ(launcher.addresses.size(), 1u);
    EXPECT_FALSE(Find<TAboutForm>(QStringLiteral("AboutForm"))->isVisible());
}
