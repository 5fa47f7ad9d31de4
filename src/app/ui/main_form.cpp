#include "app/ui/main_form.h"

#include "app/app_log.h"
#include "app/config_store.h"
#include "app/first_show.h"
#include "app/form_pos.h"
#include "app/main_tick.h"
#include "app/scheduler.h"
#include "app/ui/about_form.h"
#include "app/ui/da_sticky_form.h"
#include "app/ui/form_placement.h"
#include "app/ui/help_form.h"
#include "app/ui/main_menus.h"
#include "app/ui/options_form.h"
#include "app/ui/page_control.h"
#include "app/ui/themes.h"
#include "platform/activity_monitor.h"
#include "platform/auto_starter.h"
#include "platform/clock.h"
#include "platform/desktop_launcher.h"
#include "platform/prompt.h"
#include "widgets/artwork.h"
#include "widgets/center_on_main_form.h"
#include "widgets/da_help_combo_box.h"
#include "widgets/work_area.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace {
constexpr std::uint32_t MainTickInterval = 1000;
constexpr int HelpBoxWidth = 164;
// The theme the bars have before the settings are first applied.
constexpr int InitialTheme = 1;
} // namespace

QString TMainForm::Version()
{
    return QStringLiteral(ZEN_VERSION);
}

TMainForm::TMainForm(const TMainFormServices& services, std::vector<std::unique_ptr<TFeaturePage>> pages,
    bool startMinimized, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_statusLine(services.clock)
    , m_autosave([this] { SaveConfiguration(); })
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zentrova"));
    setWindowIcon(Artwork::ProgramIcon());
    resize(615, 421);
    setMinimumSize(585, 410);

    m_pages = new TPageControl(std::move(pages), this);
    setCentralWidget(m_pages);
    connect(m_pages, &TPageControl::Switched, this,
        [this](int index) { m_services.store.Config().Configuration().SetLastActivePage(index); });
    connect(m_pages, &TPageControl::TasksMayHaveChanged, this, &TMainForm::UpdatePageTasks);
    m_menus = new TMainMenus(*this, m_pages->PageActions());
    PlugCommand(TCommand::MainWindow, [this] { ShowMainWindow(); });
    PlugCommand(TCommand::Exit, [this] { ExitProgram(); });
    CreateStatusBar();
    CreateTrayIcon();
    CreateHelpBox();
    PlugOwnCommands();
    AddOwnSteps();
    if (m_services.pointer && m_services.globalPositions) {
        m_sticky = new TDaStickyForm(this, *m_services.pointer, [](const QRect& frame) { return WorkAreaOf(frame); });
    }

    m_services.activity.SetMainWindow([this](int kind) { OnActivity(kind); });
    m_services.activity.SetHook();

    ApplySettings();
    if (m_theme.isEmpty()) {
        ApplyTheme(InitialTheme); // the settings chose none: the bars keep the theme they start with
    }
    RestorePlacementAtStart();

    if (startMinimized) {
        try {
            const bool minimizeOnStartup = m_services.store.Config().Configuration().MinimizeOnStartup() != 0;
            m_startsHidden = minimizeOnStartup && TrayAvailable();
            m_startsMinimized = minimizeOnStartup && !TrayAvailable();
        } catch (const std::exception& error) {
            qCWarning(lcTick) << "MinimizeOnStartup cannot be read:" << error.what();
        }
    }
}

void TMainForm::CreateHelpBox()
{
    m_helpBox = new TDaHelpComboBox(menuBar());
    m_helpBox->setObjectName(QStringLiteral("HelpCB"));
    m_helpBox->setFixedWidth(HelpBoxWidth);
    m_helpBox->SetNotifyText(QStringLiteral("Type a question for help"));
    menuBar()->setCornerWidget(m_helpBox, Qt::TopRightCorner);
    connect(m_helpBox, &TDaHelpComboBox::TextEntered, this, &TMainForm::HelpQuestion);
}

void TMainForm::PlugOwnCommands()
{
    PlugCommand(TCommand::Configuration, [this] { ShowOptions(); });
    PlugCommand(TCommand::HelpContents, [this] { ShowHelpTopic(QStringLiteral("What_is_Zentrova.htm")); });
    PlugCommand(TCommand::About, [this] { ShowAbout(); });
    if (m_services.launcher) {
        PlugCommand(TCommand::WebSite, [this] { ShellOpen(QStringLiteral(ZEN_URL_SITE)); });
        PlugCommand(TCommand::ProductPage, [this] { ShellOpen(QStringLiteral(ZEN_URL_PRODUCT)); });
        PlugCommand(TCommand::Support, [this] { ShellOpen(QStringLiteral(ZEN_URL_SUPPORT)); });
    }
    PlugHelpTopics([this](const QString& topic) { ShowHelpTopic(topic); });
}

void TMainForm::RestorePlacementAtStart()
{
    if (!m_services.formPos) {
        return;
    }
    RestorePlacement(*this, m_services.formPos->Load(), WorkAreas(), PrimaryWorkArea(), m_services.globalPositions);
    m_exitActions.Add(TExitOrder::StorePlacement, QStringLiteral("StorePlacement"), [this] { StorePlacement(); });
    m_sessionEndActions.Add(
        TSessionEndOrder::StorePlacement, QStringLiteral("StorePlacement"), [this] { StorePlacement(); });
}

void TMainForm::StorePlacement()
{
    if (!m_services.formPos) {
        return;
    }
    const QString error = m_services.formPos->Save(CurrentPlacement(*this, m_services.globalPositions), true);
    if (!error.isEmpty()) {
        qCWarning(lcSave).noquote() << error;
    }
}

bool TMainForm::TrayAvailable() const
{
    return !m_services.trayAvailable || m_services.trayAvailable();
}

void TMainForm::ShowAtStart()
{
    if (m_startsHidden) {
        // Started into the tray (at login, say): alarms, work timers and autosave must run from now on, not only
        // once the user first opens the window.
        m_startOnce.Run([this] { m_services.firstShow.Run(); });
        return;
    }
    if (m_startsMinimized) {
        showMinimized();
    } else {
        show();
    }
}

void TMainForm::ApplyTheme(int theme)
{
    const QString name = ThemeName(theme);
    if (name.isEmpty() || name == m_theme) {
        return;
    }
    // On the bars and menus only: a sheet on the whole window makes every page's showing slower. The menu bar's
    // menus are its children and take its sheet; the tray menu is not.
    const QString sheet = ThemeStyleSheet(name);
    menuBar()->setStyleSheet(sheet);
    m_menus->TrayMenu()->setStyleSheet(sheet);
    NavigationBar()->setStyleSheet(sheet);
    m_theme = name;
}

void TMainForm::ShowOptions()
{
    if (!m_options) {
        m_options = new TOptionsForm(
            m_services.store, m_services.prompts, [this] { ApplySettings(true); },
            [this](const QString& topic) { ShowHelpTopic(topic); }, this);
    }
    m_options->ShowOptions(*this);
}

void TMainForm::ShowAbout()
{
    if (!m_about) {
        m_about = new TAboutForm(
            Version(), [this] { ShellOpen(QStringLiteral(ZEN_URL_SITE)); }, this);
    }
    if (m_about->isVisible()) {
        return;
    }
    m_about->adjustSize();
    CenterOnMainForm(*m_about, *this);
    m_about->exec();
}

void TMainForm::ShowHelpTopic(const QString& topic)
{
    if (!m_help) {
        m_help = std::make_unique<THelpForm>();
    }
    m_help->ShowTopic(topic);
}

void TMainForm::HelpQuestion(const QString& question)
{
    if (!m_help) {
        m_help = std::make_unique<THelpForm>();
    }
    m_help->Search(question);
}

void TMainForm::ShellOpen(const QString& address)
{
    if (m_services.launcher) {
        m_services.launcher->OpenAddress(QUrl::fromUserInput(address));
    }
}

TMainForm::~TMainForm()
{
    m_services.activity.UnsetHook();
    // The base class hides the pages while it takes the window down; their tasks need no news of that.
    disconnect(m_pages, nullptr, this, nullptr);
}

void TMainForm::CreateStatusBar()
{
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("StatusText"));
    statusBar()->setObjectName(QStringLiteral("TheStatusBar"));
    statusBar()->addWidget(text, 1);
    connect(&m_statusLine, &TStatusLine::TextChanged, text, &QLabel::setText);
}

void TMainForm::CreateTrayIcon()
{
    m_tray = new QSystemTrayIcon(windowIcon(), this);
    m_tray->setToolTip(QStringLiteral("Zentrova"));
    m_tray->setContextMenu(m_menus->TrayMenu());
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
            ShowMainWindow();
        }
    });
    m_tray->show();
}

void TMainForm::AddOwnSteps()
{
    m_services.mainTick.SetReport([this](const QString& text) { ShowStatusText(text); });
    m_services.mainTick.Add(
        TTickOrder::CheckAutosave, MakeTickStep(QStringLiteral("CheckAutosave"), [this] { CheckAutosave(); }));
    m_services.mainTick.Add(TTickOrder::ExpireStatusText,
        MakeTickStep(QStringLiteral("ExpireStatusText"), [this] { m_statusLine.ExpireStatusText(); }));
    TFirstShowActions& firstShow = m_services.firstShow;
    firstShow.Add(
        TFirstShowOrder::SelectInitialPage, QStringLiteral("SelectInitialPage"), [this] { SelectInitialPage(); });
    firstShow.Add(TFirstShowOrder::RegisterTasks, QStringLiteral("RegisterTasks"), [this] { RegisterTasks(); });
}

void TMainForm::PlugCommand(TCommand command, std::function<void()> handler)
{
    m_menus->PlugCommand(command, std::move(handler));
}

void TMainForm::PlugHelpTopics(std::function<void(const QString& topic)> handler)
{
    m_pages->SetHelpHandler(std::move(handler));
}

QToolBar* TMainForm::NavigationBar() const
{
    return m_menus->NavigationBar();
}

void TMainForm::ApplySettings(bool reportAutostart)
{
    try {
        if (m_services.applyFeatureSettings) {
            m_services.applyFeatureSettings();
        }
        const TXMLConfigurationType settings = m_services.store.Config().Configuration();
        ApplyTheme(settings.Theme());
        m_minimizeToTray = settings.MinimizeToTray() != 0;
        const bool dock = settings.DockForm() != 0;
        if (m_sticky) {
            m_sticky->SetActive(dock);
        }
        NavigationBar()->setVisible(settings.NavigationBar() != 0);
        statusBar()->setVisible(settings.StatusBar() != 0);
    } catch (const std::exception& error) {
        m_services.prompts.Ask(QStringLiteral("Error"),
            QStringLiteral("The configuration file 'config.xml' contains invalid data!\r\n")
                + QString::fromUtf8(error.what()),
            PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
    ApplyAutoStart(reportAutostart);
}

void TMainForm::ApplyAutoStart(bool report)
{
    if (!m_services.autoStarter) {
        return;
    }
    bool on = false;
    try {
        on = m_services.store.Config().Configuration().AutoStart() != 0;
    } catch (const std::exception& error) {
        qCWarning(lcTick) << "AutoStart cannot be read, the autostart entry stays as it is:" << error.what();
        return;
    }
    const QString name = QStringLiteral("Zentrova");
    const QString reason = on ? m_services.autoStarter->RegisterAutoStart(name, true, QStringLiteral("minimize"))
                              : m_services.autoStarter->UnregisterAutoStart(name, true);
    if (reason.isEmpty()) {
        return;
    }
    const QString text = (on ? QStringLiteral("The autostart entry could not be written: ")
                             : QStringLiteral("The autostart entry could not be removed: "))
        + reason;
    qCWarning(lcSave).noquote() << text;
    if (report) {
        m_services.prompts.Ask(QStringLiteral("Error"), text, PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_startOnce.Run([this] { m_services.firstShow.Run(); });
    UpdatePageTasks();
}

void TMainForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    UpdatePageTasks();
}

void TMainForm::SelectInitialPage()
{
    const TXMLConfigurationType settings = m_services.store.Config().Configuration();
    int index = 0;
    try {
        index = settings.StoreLastActive() != 0 ? settings.LastActivePage() : 0;
    } catch (const std::exception& error) {
        qCWarning(lcTick) << "the last page cannot be read:" << error.what();
    }
    SwitchPage(index >= 0 && index < m_pages->PageCount() ? index : 0);
}

void TMainForm::SwitchPage(int index)
{
    m_pages->Switch(index);
}

void TMainForm::RegisterTasks()
{
    m_pages->RegisterTasks(m_services.scheduler);
    m_services.scheduler.AddTask(QStringLiteral("MainTick"), MainTickInterval, true, [this] { MainTick(); });
    UpdatePageTasks();
}

void TMainForm::UpdatePageTasks()
{
    m_pages->UpdateTasks(isVisible() && !isMinimized());
}

void TMainForm::MainTick()
{
    m_services.mainTick.Tick();
}

void TMainForm::CheckAutosave()
{
    m_autosave.CheckAutosave([this] { return m_services.store.Config().Configuration().Autosave(); });
}

bool TMainForm::SaveConfiguration(TSaveFailure report)
{
    const QString error = m_services.store.Save();
    if (error.isEmpty()) {
        ShowStatusText(QStringLiteral("Configuration saved"));
        return true;
    }
    qCWarning(lcSave).noquote() << error;
    m_exitSaveFailed = m_exitSaveFailed || m_exiting; // known before the box, for an end requested while it is open
    if (report == TSaveFailure::ShowBox) {
        m_services.prompts.Ask(QStringLiteral("Error"), error, PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
    return false;
}

void TMainForm::ShowStatusText(const QString& text)
{
    m_statusLine.ShowStatusText(text);
}

void TMainForm::ShowMainWindow()
{
    if (!isVisible()) {
        // Hidden to the tray from a minimize: come back as a normal window, not as an icon.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
    }
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void TMainForm::OnActivity(int kind)
{
    if (kind == ActivityMonitor::Mouse) {
        m_lastMouseTick = m_services.clock.TickCount();
    } else {
        m_lastKeybTick = m_services.clock.TickCount();
    }
}

void TMainForm::ExitProgram()
{
    EndProgram(TSaveFailure::ShowBox);
}

void TMainForm::TerminateProgram()
{
    if (m_ended) {
        return;
    }
    if (m_exiting) {
        qCWarning(lcSave) << "asked to end while the exit waits in a box: ending after a last save attempt";
        SaveConfiguration(TSaveFailure::LogOnly);
        Finish();
        return;
    }
    EndProgram(TSaveFailure::LogOnly);
}

void TMainForm::EndProgram(TSaveFailure report)
{
    if (m_exiting) {
        return;
    }
    m_exiting = true;
    m_services.activity.UnsetHook();
    if (Initialized()) {
        m_exitActions.Run();
    }
    // Nothing of a dialog left open is written: only its OK writes.
    for (QDialog* dialog : std::initializer_list<QDialog*> { m_options, m_about }) {
        if (dialog && dialog->isVisible()) {
            dialog->reject();
        }
    }
    if (m_help) {
        m_help->close();
    }
    SaveConfiguration(report);
    Finish();
}

void TMainForm::Finish()
{
    m_closing = true;
    close();
    m_tray->hide();
    // A termination request answered while this exit's box was open has ended the program already.
    if (!m_ended) {
        m_ended = true;
        Q_EMIT ProgramEnded(m_exitSaveFailed ? 1 : 0);
    }
}

void TMainForm::SessionEnding()
{
    if (m_exiting) {
        TerminateProgram();
        return;
    }
    m_closing = true;
    if (Initialized()) {
        m_sessionEndActions.Run();
    }
    // Nothing can be asked while the session ends; the log is all that can tell of a failure.
    SaveConfiguration(TSaveFailure::LogOnly);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    if (HidesToTray()) {
        hide();
    } else if (m_minimizeToTray) {
        showMinimized();
    } else {
        ExitProgram();
    }
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) {
        return;
    }
    UpdatePageTasks();
    if (isMinimized() && HidesToTray() && !m_closing) {
        // The minimized state stays while the window is hidden: clearing it now would map the window again.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) {
                hide();
            }
        });
    }
}
