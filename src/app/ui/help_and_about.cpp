/*
 * Builds the menu line's help question box and sends its entries, help topics and About requests
 * to forms made only when first needed. The help viewer is held through a unique pointer and made
 * with no parent, so it is a window of its own. The About box is made with the main window as its
 * parent argument and kept as a plain pointer. Web pages open through the launcher only when one
 * was given.
 */
#include "app/ui/help_and_about.h"

#include "app/ui/about_form.h"
#include "app/ui/help_form.h"
#include "platform/desktop_launcher.h"
#include "widgets/center_on_main_form.h"
#include "widgets/da_help_combo_box.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QUrl>

#include <algorithm>

namespace {
constexpr int HelpBoxWidth = 164;

QString Address(THelpAndAbout::TWebPage page)
{
    switch (page) {
    case THelpAndAbout::TWebPage::Site:
        return QStringLiteral(ZEN_URL_SITE);
    case THelpAndAbout::TWebPage::Product:
        return QStringLiteral(ZEN_URL_PRODUCT);
    case THelpAndAbout::TWebPage::Support:
        return QStringLiteral(ZEN_URL_SUPPORT);
    }
    // Reached only for a value outside the three enumerators.
    return {};
}
} // namespace

THelpAndAbout::THelpAndAbout(QMainWindow& window, const QString& version, DesktopLauncher* launcher)
    : QObject(&window)
    , m_window(window)
    , m_version(version)
    , m_launcher(launcher)
{
    setObjectName(QStringLiteral("HelpAndAbout"));
    auto* box = new TDaHelpComboBox(window.menuBar());
    box->setObjectName(QStringLiteral("HelpCB"));
    box->SetNotifyText(QStringLiteral("Type a question for help"));
    box->setFixedWidth(std::max(HelpBoxWidth, box->NotifyTextWidth())); // the prompt whole in any font
    window.menuBar()->setCornerWidget(box, Qt::TopRightCorner);
    connect(box, &TDaHelpComboBox::TextEntered, this, &THelpAndAbout::Search);
}

THelpAndAbout::~THelpAndAbout() = default;

THelpForm& THelpAndAbout::Help()
{
    // Built at the first topic or search, so a run that never asks for help never reads the help
    // pages.
    if (!m_help) {
        m_help = std::make_unique<THelpForm>();
    }
    return *m_help;
}

void THelpAndAbout::ShowTopic(const QString& topic)
{
    Help().ShowTopic(topic);
}

void THelpAndAbout::Search(const QString& question)
{
    Help().Search(question);
}

void THelpAndAbout::ShowAbout()
{
    if (!m_about) {
        m_about = new TAboutForm(
            m_version, [this] { OpenWebPage(TWebPage::Site); }, &m_window);
    }
    // exec() runs a nested loop, so a second request made while it runs, from the tray say,
    // returns here instead of opening another.
    if (m_about->isVisible()) {
        return;
    }
    m_about->adjustSize();
    CenterOnMainForm(*m_about, m_window);
    m_about->exec();
}

void THelpAndAbout::OpenWebPage(TWebPage page)
{
    if (m_launcher) {
        m_launcher->OpenAddress(QUrl::fromUserInput(Address(page)));
    }
}

void THelpAndAbout::Close()
{
    // Rejected only while visible, so a box never shown or already closed is left alone.
    if (m_about && m_about->isVisible()) {
        m_about->reject();
    }
    if (m_help) {
        m_help->close();
    }
}
