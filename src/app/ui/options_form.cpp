/*
 * Builds the Configuration dialog's three tabs of check boxes and radio groups, and moves values
 * between them and the configuration through the Settings table. Each row names a control by
 * object name and gives its default plus a getter and a setter on TXMLConfigType. LoadControls,
 * DefaultsButtonClick and WriteControls each walk the table, looking the control up first among
 * the check boxes, then among the radio groups. ShowOptions reloads the controls before every
 * showing, and only OK writes them back. After writing, OK runs the apply callback and changes the
 * desktop autostart entry.
 */
#include "app/ui/options_form.h"

#include "app/app_log.h"
#include "app/config_store.h"
#include "app/ui/autostart.h"
#include "platform/prompt.h"
#include "widgets/artwork.h"
#include "widgets/center_on_main_form.h"
#include "widgets/da_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

using Getter = int (*)(const TXMLConfigType&);
using Setter = void (*)(const TXMLConfigType&, int);

// One control's element, its default and how it is read and written; rows stand in the order OK writes them.
struct Setting
{
    // This must equal the object name of a check box or of a radio group's QButtonGroup. A name
    // that matches neither is read but never shown or written.
    const char* control;
    // A check box treats it as checked when it is non-zero; a radio group treats it as the index
    // of the button to check.
    int byDefault;
    Getter get;
    Setter set;
};

// Captureless lambdas, so they convert to the plain function pointers Getter and Setter. Every
// default is 1: a checked box, or the second button of a radio group.
const Setting Settings[] = {
    { "RememberToolCB", 1, [](const TXMLConfigType& c) { return c.Configuration().StoreLastActive(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetStoreLastActive(v); } },
    { "AutostartCB", 1, [](const TXMLConfigType& c) { return c.Configuration().AutoStart(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetAutoStart(v); } },
    { "MinTrayCB", 1, [](const TXMLConfigType& c) { return c.Configuration().MinimizeToTray(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetMinimizeToTray(v); } },
    { "StickFormCB", 1, [](const TXMLConfigType& c) { return c.Configuration().DockForm(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetDockForm(v); } },
    { "MinStartCB", 1, [](const TXMLConfigType& c) { return c.Configuration().MinimizeOnStartup(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetMinimizeOnStartup(v); } },
    { "AutosaveRG", 1, [](const TXMLConfigType& c) { return c.Configuration().Autosave(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetAutosave(v); } },
    { "ThemeRG", 1, [](const TXMLConfigType& c) { return c.Configuration().Theme(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetTheme(v); } },
    { "NavBarCB", 1, [](const TXMLConfigType& c) { return c.Configuration().NavigationBar(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetNavigationBar(v); } },
    { "StatusBarCB", 1, [](const TXMLConfigType& c) { return c.Configuration().StatusBar(); },
        [](const TXMLConfigType& c, int v) { c.Configuration().SetStatusBar(v); } },
    { "UpdateTimeRG", 1, [](const TXMLConfigType& c) { return c.TimeSync().SyncFrequency(); },
        [](const TXMLConfigType& c, int v) { c.TimeSync().SetSyncFrequency(v); } },
};

} // namespace

TOptionsForm::TOptionsForm(TConfigStore& store, PromptService& prompts, std::function<void()> apply,
    std::function<void(const QString&)> showHelp, QWidget* parent, TAutostart* autostart)
    : QDialog(parent)
    , m_store(store)
    , m_prompts(prompts)
    , m_apply(std::move(apply))
    , m_showHelp(std::move(showHelp))
    , m_autostart(autostart)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Configuration"));
    // Drops the title bar's context-help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowModality(Qt::WindowModal); // the stop watch and ringing alarms stay usable

    auto* header = new TPageHeader(Artwork::PagePicture(Artwork::Picture::Configuration),
        QStringLiteral("Configuration"), QStringLiteral("Customize your favorite time management application"), this);
    header->setFixedHeight(56);
    // The help picture is shown only when a showHelp handler was given.
    header->SetHelpVisible(static_cast<bool>(m_showHelp));
    connect(header, &TPageHeader::HelpClicked, this, [this] { m_showHelp(QStringLiteral("Config.htm")); });

    // Tab 0 is General, the tab ShowOptions selects on each showing.
    m_pages = new QTabWidget(this);
    m_pages->addTab(CreateGeneralPage(), QStringLiteral("General"));
    m_pages->addTab(CreateAppearancePage(), QStringLiteral("Appearance"));
    m_pages->addTab(CreateTimeSyncPage(), QStringLiteral("Time Sync"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* defaults = buttons->addButton(QStringLiteral("Set to &Defaults"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("DefaultsButton"));
    defaults->setToolTip(QStringLiteral("Sets the settings to their defaults"));
    // Defaults and Cancel are not auto-default, so Enter goes to OK, the one default button.
    defaults->setAutoDefault(false);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &TOptionsForm::DefaultsButtonClick);
    connect(ok, &QPushButton::clicked, this, &TOptionsForm::OkButtonClick);
    // Cancel only rejects: the controls are not written, and the next ShowOptions reloads them
    // from the store.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // No side or top margin, so the header spans the whole dialog; the body below has its own
    // 8-pixel side margins.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(m_pages, 1);
    body->addWidget(buttons);
    layout->addLayout(body, 1);
    setMinimumWidth(460);
}

TOptionsForm::~TOptionsForm() = default;

QCheckBox* TOptionsForm::AddCheck(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(name);
    check->setToolTip(hint);
    // Listed for CheckBox, which finds it by the object name set here.
    m_checks.push_back(check);
    return check;
}

QGroupBox* TOptionsForm::AddRadio(
    QWidget* parent, const QString& name, const QString& title, const QString& hint, const QStringList& items)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    // The group gets the same object name as its box. RadioIndex, SetRadioIndex and WriteControls
    // look groups up by this name.
    auto* group = new QButtonGroup(box);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), box);
        // Button ids run from 0 to n-1 in the list's order; these are the numbers the stored
        // setting holds.
        group->addButton(button, i);
        layout->addWidget(button);
    }
    m_radios.push_back(group);
    // m_storedRadio stays parallel to m_radios and holds -1 until SetRadioIndex records a value.
    m_storedRadio.push_back(-1);
    return box;
}

QWidget* TOptionsForm::CreateGeneralPage()
{
    auto* page = new QWidget(this);
    auto* general = new QGroupBox(QStringLiteral(" General "), page);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(AddCheck(
        general, QStringLiteral("RememberToolCB"), QStringLiteral("Remember tool last worked with"), QString()));
    generalLayout->addWidget(
        AddCheck(general, QStringLiteral("MinTrayCB"), QStringLiteral("Minimize to system tray"), QString()));
    generalLayout->addWidget(AddCheck(
        general, QStringLiteral("StickFormCB"), QStringLiteral("Stick main window to screen borders"), QString()));
    auto* startup = new QGroupBox(QStringLiteral(" Startup "), page);
    auto* startupLayout = new QVBoxLayout(startup);
    startupLayout->addWidget(
        AddCheck(startup, QStringLiteral("AutostartCB"), QStringLiteral("Autostart on desktop start up"),
            QStringLiteral("Specify if you want this app to start automatically")));
    startupLayout->addWidget(
        AddCheck(startup, QStringLiteral("MinStartCB"), QStringLiteral("Minimize on startup"), QString()));
    QGroupBox* autosave
        = AddRadio(page, QStringLiteral("AutosaveRG"), QStringLiteral(" Autosave application's data "), QString(),
            { QStringLiteral("Never (only on exit)"), QStringLiteral("Every minute"), QStringLiteral("Every 3 minutes"),
                QStringLiteral("Every 10 minutes"), QStringLiteral("Every 30 minutes"), QStringLiteral("Every hour") });

    auto* left = new QVBoxLayout;
    left->addWidget(general);
    left->addWidget(startup);
    left->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addWidget(autosave, 0, Qt::AlignTop);
    return page;
}

QWidget* TOptionsForm::CreateAppearancePage()
{
    auto* page = new QWidget(this);
    QGroupBox* theme = AddRadio(page, QStringLiteral("ThemeRG"), QStringLiteral(" T&heme "),
        QStringLiteral("Change the form appearance"),
        { QStringLiteral("Standard"), QStringLiteral("Office XP"), QStringLiteral("Stripes"),
            QStringLiteral("Supreme") });
    auto* elements = new QGroupBox(QStringLiteral(" Show Elements "), page);
    auto* elementsLayout = new QVBoxLayout(elements);
    elementsLayout->addWidget(AddCheck(elements, QStringLiteral("NavBarCB"), QStringLiteral("Navigation Bar visible"),
        QStringLiteral("Show/Hide the navigation bar (on the left)")));
    elementsLayout->addWidget(AddCheck(elements, QStringLiteral("StatusBarCB"), QStringLiteral("Status Bar visible"),
        QStringLiteral("Show/Hide the status bar")));
    elementsLayout->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(theme, 0, Qt::AlignTop);
    layout->addWidget(elements, 1, Qt::AlignTop);
    return page;
}

QWidget* TOptionsForm::CreateTimeSyncPage()
{
    auto* page = new QWidget(this);
    QGroupBox* update = AddRadio(page, QStringLiteral("UpdateTimeRG"), QStringLiteral(" Update "),
        QStringLiteral("Auto Sync frequency. Weekly is recommended."),
        { QStringLiteral("Manually"), QStringLiteral("Every Hour"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
            QStringLiteral("Monthly") });
    auto* servers = new QGroupBox(QStringLiteral(" Time Servers "), page);
    auto* text = new QLabel(QStringLiteral("There is no need for you to specify host address or any other options "
                                           "because   Zentrova is using a smart algorithm to find the best server "
                                           "available and use it thus allowing you not to bother with this."),
        servers);
    text->setWordWrap(true);
    auto* serversLayout = new QVBoxLayout(servers);
    serversLayout->addWidget(text);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(update, 0, Qt::AlignTop);
    layout->addWidget(servers, 1, Qt::AlignTop);
    return page;
}

// A linear search by object name. It returns null when no check box has the name, and the callers
// then treat the row as a radio setting.
QCheckBox* TOptionsForm::CheckBox(const QString& name) const
{
    for (QCheckBox* check : m_checks) {
        if (check->objectName() == name) {
            return check;
        }
    }
    return nullptr;
}

// checkedId() is -1 when no button in the group is checked.
int TOptionsForm::RadioIndex(const QString& name) const
{
    for (const QButtonGroup* group : m_radios) {
        if (group->objectName() == name) {
            return group->checkedId();
        }
    }
    return -1;
}

void TOptionsForm::SetRadioIndex(const QString& name, int index)
{
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        QButtonGroup* group = m_radios[i];
        if (group->objectName() != name) {
            continue;
        }
        // This is null for an index outside the group's ids, and then no button ends up checked.
        QAbstractButton* button = group->button(index);
        // A button group that allows no unchecked state must let go of its button to show none.
        group->setExclusive(false);
        for (QAbstractButton* other : group->buttons()) {
            other->setChecked(other == button);
        }
        group->setExclusive(true);
        // The requested index is kept even when no button matches it, so WriteControls can fall
        // back to it.
        m_storedRadio[i] = index;
    }
}

void TOptionsForm::LoadControls()
{
    const TXMLConfigType config = m_store.Config();
    for (const Setting& setting : Settings) {
        const QString name = QString::fromLatin1(setting.control);
        int value = setting.byDefault;
        // A getter that throws leaves its control at the row's default, and the remaining rows
        // still load.
        try {
            value = setting.get(config);
        } catch (const std::exception& error) {
            qCWarning(lcTick) << name << "shows its default, its value cannot be read:" << error.what();
        }
        // A check box shows any non-zero value as checked; any other row goes to a radio group.
        if (QCheckBox* check = CheckBox(name)) {
            check->setChecked(value != 0);
        } else {
            SetRadioIndex(name, value);
        }
    }
    // With an autostart entry, the box shows the entry's actual state and overrides the stored
    // AutoStart value loaded above. m_autostartShown remembers that state for OkButtonClick.
    if (m_autostart) {
        m_autostartShown = m_autostart->IsOn();
        CheckBox(QStringLiteral("AutostartCB"))->setChecked(m_autostartShown);
    }
}

void TOptionsForm::DefaultsButtonClick()
{
    const PromptService::Answer answer = m_prompts.Ask(QStringLiteral("Confirm"),
        QStringLiteral("Are you sure you want to reset the current configuration to the \r\ndefault settings?"),
        PromptService::Icon::Question, PromptService::Buttons::YesNo);
    // Any answer but Yes leaves the controls unchanged.
    if (answer != PromptService::Answer::Yes) {
        return;
    }
    // Only the controls change here. Nothing reaches the configuration until OK, and Cancel
    // discards the defaults as well.
    for (const Setting& setting : Settings) {
        const QString name = QString::fromLatin1(setting.control);
        if (QCheckBox* check = CheckBox(name)) {
            check->setChecked(setting.byDefault != 0);
        } else {
            SetRadioIndex(name, setting.byDefault);
        }
    }
}

void TOptionsForm::WriteControls()
{
    const TXMLConfigType config = m_store.Config();
    for (const Setting& setting : Settings) {
        const QString name = QString::fromLatin1(setting.control);
        if (const QCheckBox* check = CheckBox(name)) {
            // Check boxes are written as 0 or 1 only.
            setting.set(config, check->isChecked() ? 1 : 0);
            continue;
        }
        for (std::size_t i = 0; i < m_radios.size(); ++i) {
            if (m_radios[i]->objectName() == name) {
                const int checked = m_radios[i]->checkedId();
                // When no button is checked, the loaded value is written back unchanged. For
                // example, a stored autosave value of 9 matches none of the six buttons, so none
                // is shown checked and OK writes 9 again.
                setting.set(config, checked >= 0 ? checked : m_storedRadio[i]);
            }
        }
    }
}

void TOptionsForm::OkButtonClick()
{
    // The controls are written before m_apply runs, so applying follows the new values.
    WriteControls();
    if (m_apply) {
        m_apply();
    }
    // The box is compared with what LoadControls showed, not with the stored setting. The entry is
    // thus changed only when the box was toggled, by hand or by Defaults.
    const bool autostartOn = CheckBox(QStringLiteral("AutostartCB"))->isChecked();
    if (m_autostart && autostartOn != m_autostartShown) {
        m_autostart->Set(autostartOn);
    }
    accept();
}

void TOptionsForm::ShowOptions(const QWidget& mainForm)
{
    // A second request while the dialog is up returns here instead of nesting another exec().
    if (isVisible()) {
        return;
    }
    // Reloaded on every showing, so the controls follow the store as it is now and drop whatever a
    // Cancel left in them.
    LoadControls();
    m_pages->setCurrentIndex(0);
    adjustSize();
    // exec() blocks until OK, Cancel or Close() ends the dialog.
    CenterOnMainForm(*this, mainForm);
    exec();
}
