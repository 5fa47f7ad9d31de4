/*
 * Assembles the main window from feature pages and shared services: the page control as the
 * central widget, then menus, status line, life cycle, tray icon, help, options and window
 * placement. The constructor's order matters. Menus exist before the parts that take the tray menu
 * and navigation bar, and all parts exist before settings are applied and the placement restored.
 * Choosing the first page and registering the periodic tasks wait in the first-show actions, which
 * run through m_startOnce at a Show event, or from ShowAtStart on a hidden start. Show, hide and
 * state-change events then turn page tasks on or off through UpdatePageTasks.
 */
#include "app/ui/main_form.h"

#include "app/app_log.h"
#include "app/config_store.h"
#include "app/first_show.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/settings_actions.h"
#include "app/ui/autostart.h"
#include "app/ui/help_and_about.h"
#include "app/ui/main_menus.h"
#include "app/ui/options_and_themes.h"
#include "app/ui/window_placement.h"
#include "platform/prompt.h"
#include "widgets/artwork.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

QString TMainForm::Version()
{
    // The About box receives this string.
    return QStringLiteral(ZEN_VERSION);
}

TMainForm::TMainForm(const TMainFormServices& services, std::vector<std::unique_ptr<TFeaturePage>> pages,
    bool startMinimized, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zentrova"));
    setWindowIcon(Artwork::ProgramIcon());
    resize(615, 421);
    setMinimumSize(585, 410);
    m_pages = new TPageControl(std::move(pages), this);
    setCentralWidget(m_pages);
    // Every switch writes the page index to the configuration, and SelectInitialPage reads it back
    // at the next start when storing the last page is on.
    connect(m_pages, &TPageControl::Switched, this,
        [this](int index) { m_services.store.Config().Configuration().SetLastActivePage(index); });
    connect(m_pages, &TPageControl::TasksMayHaveChanged, this, &TMainForm::UpdatePageTasks);
    // Menus come before CreateParts, which hands their tray menu and navigation bar to the tray
    // icon and the options.
    m_menus = new TMainMenus(*this, m_pages->PageActions(), m_services.menuItems);
    CreateParts();
    PlugOwnCommands();
    AddOwnSteps();

    // Runs only after CreateParts, since ApplySettings uses the options, tray, placement, menus
    // and status bar.
    ApplySettings();
    m_options->ApplyInitialTheme();
    m_placement->Restore(ExitActions(), SessionEndActions());
    // Only a minimized start asks the tray icon how to show; ShowAtStart uses the answer.
    m_startShow = startMinimized ? m_tray->StartShow(m_services.store) : TTrayIcon::TStartShow::Normal;
}

TMainForm::~TMainForm()
{
    // The base class hides the pages while it takes the window down; their tasks need no news of that.
    disconnect(m_pages, nullptr, this, nullptr);
}

void TMainForm::CreateParts()
{
    m_statusLine = new TStatusLine(m_services.clock, this);
    m_statusLine->setObjectName(QStringLiteral("StatusLine"));
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("StatusText"));
    text->setTextFormat(Qt::PlainText); // messages name projects, alarms and files as the user typed them
    statusBar()->setObjectName(QStringLiteral("TheStatusBar"));
    statusBar()->addWidget(text, 1);
    connect(m_statusLine, &TStatusLine::TextChanged, text, &QLabel::setText);

    // Gets the status line for "Configuration saved" and m_startOnce to know whether the first
    // show has run.
    m_life
        = new TLifeCycle(m_services.store, m_services.prompts, m_services.activity, *m_statusLine, m_startOnce, *this);
    m_tray = new TTrayIcon(*this, m_menus->TrayMenu(), *m_life, m_services.trayAvailable, m_services.trayHost,
        [this] { ShowMainWindow(); });
    m_help = new THelpAndAbout(*this, Version(), m_services.launcher);
    // Without an autostarter there is no TAutostart, and the options get null.
    if (m_services.autoStarter) {
        m_autostart = std::make_unique<TAutostart>(*m_services.autoStarter, m_services.prompts);
    }
    m_options = new TOptionsAndThemes(
        *this, { menuBar(), m_menus->TrayMenu(), m_menus->NavigationBar() }, m_services.store, m_services.prompts,
        [this] { ApplySettings(); }, [this](const QString& topic) { m_help->ShowTopic(topic); }, m_autostart.get());
    // Ending closes the options and help before the save; Ended leads to ProgramEnded.
    connect(m_life, &TLifeCycle::Ending, m_options, &TOptionsAndThemes::Close);
    connect(m_life, &TLifeCycle::Ending, m_help, &THelpAndAbout::Close);
    connect(m_life, &TLifeCycle::Ended, this, &TMainForm::ProgramEnded);
    m_placement
        = std::make_unique<TWindowPlacement>(*this, m_services.formPos, m_services.pointer, m_services.globalPositions);
}

void TMainForm::PlugOwnCommands()
{
    PlugCommand(TCommand::MainWindow, [this] { ShowMainWindow(); });
    PlugCommand(TCommand::Exit, [this] { ExitProgram(); });
    PlugCommand(TCommand::Configuration, [this] { m_options->ShowOptions(); });
    PlugCommand(TCommand::HelpContents, [this] { m_help->ShowTopic(QStringLiteral("What_is_Zentrova.htm")); });
    PlugCommand(TCommand::About, [this] { m_help->ShowAbout(); });
    // Web commands are plugged only when a launcher was given, since OpenWebPage would otherwise
    // do nothing.
    if (m_help->OpensWebPages()) {
        PlugCommand(TCommand::WebSite, [this] { m_help->OpenWebPage(THelpAndAbout::TWebPage::Site); });
        PlugCommand(TCommand::ProductPage, [this] { m_help->OpenWebPage(THelpAndAbout::TWebPage::Product); });
        PlugCommand(TCommand::Support, [this] { m_help->OpenWebPage(THelpAndAbout::TWebPage::Support); });
    }
    PlugHelpTopics([this](const QString& topic) { m_help->ShowTopic(topic); });
}

void TMainForm::AddOwnSteps()
{
    m_services.mainTick.SetReport([this](const QString& text) { ShowStatusText(text); });
    m_services.mainTick.Add(
        TTickOrder::CheckAutosave, MakeTickStep(QStringLiteral("CheckAutosave"), [this] { m_life->CheckAutosave(); }));
    m_services.mainTick.Add(TTickOrder::ExpireStatusText,
        MakeTickStep(QStringLiteral("ExpireStatusText"), [this] { m_statusLine->ExpireStatusText(); }));
    // Deferred to the first show, so the page choice and periodic tasks start only once the window
    // shows or a hidden start begins.
    TFirstShowActions& firstShow = m_services.firstShow;
    firstShow.Add(
        TFirstShowOrder::SelectInitialPage, QStringLiteral("SelectInitialPage"), [this] { SelectInitialPage(); });
    firstShow.Add(TFirstShowOrder::RegisterTasks, QStringLiteral("RegisterTasks"), [this] { RegisterTasks(); });
}

void TMainForm::PlugCommand(TCommand command, std::function<void()> handler)
{
    m_menus->PlugCommand(command, std::move(handler));
}

void TMainForm::ApplySettings()
{
    // An exception from the feature settings or from reading the configuration skips the rest of
    // the block. A bad theme, for example, leaves the tray, docking and bars as they were, and the
    // box names the error.
    try {
        if (m_services.featureSettings) {
            m_services.featureSettings->Run();
        }
        const TXMLConfigurationType settings = m_services.store.Config().Configuration();
        m_options->ApplyTheme(settings.Theme());
        m_tray->SetMinimizeToTray(settings.MinimizeToTrayOn());
        m_placement->SetDocking(settings.DockFormOn());
        m_menus->NavigationBar()->setVisible(settings.NavigationBarOn());
        statusBar()->setVisible(settings.StatusBarOn());
    } catch (const std::exception& error) {
        m_services.prompts.Ask(QStringLiteral("Error"),
            QStringLiteral("The configuration file 'config.xml' contains invalid data!\r\n")
                + QString::fromUtf8(error.what()),
            PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
}

void TMainForm::ShowAtStart()
{
    if (m_startShow == TTrayIcon::TStartShow::Hidden) {
        // Started into the tray (at login, say): alarms, work timers and autosave must run from now on, not only
        // once the user first opens the window.
        m_startOnce.Run([this] { m_services.firstShow.Run(); });
    } else if (m_startShow == TTrayIcon::TStartShow::Minimized) {
        showMinimized();
        m_tray->WatchForTray(m_services.scheduler, m_services.clock);
    } else {
        show();
    }
}

void TMainForm::SelectInitialPage()
{
    // Read before the try block, so only a failure to read the stored page is caught and logged
    // here.
    const TXMLConfigurationType settings = m_services.store.Config().Configuration();
    int index = 0;
    try {
        index = settings.StoreLastActiveOn() ? settings.LastActivePage() : 0;
    } catch (const std::exception& error) {
        qCWarning(lcTick) << "the last page cannot be read:" << error.what();
    }
    // An index out of range falls back to page 0. For example, 7 with five pages opens the first.
    m_pages->Switch(index >= 0 && index < m_pages->PageCount() ? index : 0);
}

void TMainForm::RegisterTasks()
{
    // Page tasks are registered before the main tick. UpdatePageTasks then sets their running
    // state from the window's current state.
    m_pages->RegisterTasks(m_services.scheduler);
    // Every second, just after it begins: the pages' clocks change then too, and share the tick's pass.
    m_services.scheduler.AddTask(
        QStringLiteral("MainTick"), 1000, true, [this] { m_services.mainTick.Tick(); },
        [this] { return m_services.mainTick.UntilNextSecond(); });
    UpdatePageTasks();
}

void TMainForm::UpdatePageTasks()
{
    // Page tasks may run only while the window is shown and not minimized; the page control
    // decides for each page.
    m_pages->UpdateTasks(isVisible() && !isMinimized());
}

void TMainForm::ShowMainWindow()
{
    if (!isVisible()) {
        // Hidden to the tray from a minimize: come back as a normal window, not as an icon.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    // A window that is visible but minimized is restored as well.
    if (isMinimized()) {
        showNormal();
    }
    // Also brings a window that was already shown to the front of the others.
    raise();
    activateWindow();
}

bool TMainForm::event(QEvent* event)
{
    // The base class handles the event before the tasks are updated from the window's state.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::Show) {
        // Shares m_startOnce with a hidden start in ShowAtStart, so both paths go through the same
        // first-show guard.
        m_startOnce.Run([this] { m_services.firstShow.Run(); });
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::WindowStateChange) {
        UpdatePageTasks();
    }
    return handled;
}
