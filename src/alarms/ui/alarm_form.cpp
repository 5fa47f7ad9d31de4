/*
 * Builds the Alarm dialog in code and keeps both pickers bound to one date-time, counted in days,
 * in m_shared. Each picker's change handler rebuilds m_shared from its own part plus the other
 * part. SetShared then writes both pickers back with their signals blocked, so the handlers cannot
 * set each other off. LoadSettings fills the widgets, Settings reads them back, and Run joins the
 * two around exec, with OK validating before it accepts. The radio handlers switch between the
 * date picker and the recurrence group and copy a preset's days into the check boxes.
 */
#include "alarms/ui/alarm_form.h"

#include "moment/calendar.h"
#include "platform/prompt.h"
#include "widgets/artwork.h"
#include "widgets/center_on_main_form.h"
#include "widgets/da_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The index is the weekday number, 0 = Sunday, and each name also forms the check box's object
// name, such as "SundayCheck".
const char* const DayNames[] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };

// The hint becomes the tooltip only when it is given. Returning the widget lets creation, naming
// and member assignment happen in one expression.
template <typename Widget> Widget* Named(Widget* widget, const char* name, const QString& hint = {})
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        widget->setToolTip(hint);
    }
    return widget;
}

std::int64_t DayOf(double dateTime)
{
    // Uses floor rather than truncation, so a negative date-time belongs to the earlier day.
    return static_cast<std::int64_t>(std::floor(dateTime));
}

QDate DateOf(double dateTime)
{
    const TCivilDate date = CivilDate(DayOf(dateTime));
    return { date.Year, date.Month, date.Day };
}

QTime TimeOf(double dateTime)
{
    // The fraction of the day is rounded to the nearest millisecond. The clamp keeps a value that
    // rounds up to 86,400,000 at 23:59:59.999 of the same day instead of past midnight.
    std::int64_t ms = std::llround((dateTime - static_cast<double>(DayOf(dateTime))) * MsPerDay);
    ms = std::min(ms, MsPerDay - 1);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

// Whole seconds, as the time picker shows them.
double Compose(std::int64_t day, QTime time)
{
    // For example, day 45000 with 06:00 gives 45000.25.
    return static_cast<double>(day) + time.msecsSinceStartOfDay() / static_cast<double>(MsPerDay);
}

} // namespace

TAlarmForm::TAlarmForm(PromptService& prompts, QString soundFolder, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_prompts(prompts)
    , m_soundFolder(std::move(soundFolder))
{
    setObjectName(QStringLiteral("AlarmForm"));
    setWindowTitle(QStringLiteral("Alarm"));
    setWindowModality(Qt::WindowModal);

    auto* header = new TPageHeader(Artwork::PagePicture(Artwork::Picture::Alarms), QStringLiteral("Alarm"),
        QStringLiteral("Specify the settings for the alarm"), this);
    // The page header's help control is hidden for this dialog.
    header->SetHelpVisible(false);

    m_pages = Named(new QTabWidget(this), "ThePageControl");
    m_pages->addTab(CreateGeneralPage(), QStringLiteral("General"));
    m_pages->addTab(CreateRecurrencePage(), QStringLiteral("Recurrence"));

    m_okButton = Named(new QPushButton(QStringLiteral("&OK"), this), "OkButton");
    // As the default button, OK is pressed by Enter, which sends it through the validation in
    // OkButtonClick.
    m_okButton->setDefault(true);
    m_cancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    connect(m_okButton, &QPushButton::clicked, this, &TAlarmForm::OkButtonClick);
    // Cancel rejects at once, with no checks.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(8, 8, 8, 8);
    content->addWidget(m_pages);
    content->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addLayout(content);
    // SetFixedSize makes the dialog's size follow the layout's size hint and prevents resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TAlarmForm::CreateGeneralPage()
{
    auto* page = new QWidget;
    m_titleEdit = Named(new QLineEdit(page), "TitleEdit", QStringLiteral("Description of the alarm"));
    m_startDTP = Named(new QTimeEdit(page), "StartDTP", QStringLiteral("The time when the alarm should fire"));
    m_startDTP->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // With UTC there are no zone rules, so the picker keeps the typed wall-clock value as it is.
    m_startDTP->setTimeSpec(Qt::UTC);
    m_soundEdit = Named(new QLineEdit(page), "SoundEdit", QStringLiteral("Sound to play when the alarm is on"));
    m_soundEdit->setReadOnly(true);
    m_soundEdit->setMinimumWidth(260);
    m_ringButton = Named(new QPushButton(QStringLiteral("..."), page), "RingButton");
    // Not auto-default, so Enter never picks a sound file by pressing "...".
    m_ringButton->setAutoDefault(false);
    m_ringButton->setFixedWidth(m_ringButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(m_ringButton, &QPushButton::clicked, this, &TAlarmForm::RingButtonClick);
    connect(
        m_startDTP, &QTimeEdit::timeChanged, this, [this](QTime time) { SetShared(Compose(DayOf(m_shared), time)); });

    auto* sound = new QHBoxLayout;
    sound->addWidget(m_soundEdit);
    sound->addWidget(m_ringButton);
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("Title:"), m_titleEdit);
    layout->addRow(QStringLiteral("Time:"), m_startDTP);
    layout->addRow(QStringLiteral("Sound to play:"), sound);
    return page;
}

QWidget* TAlarmForm::CreateRecurrencePage()
{
    auto* page = new QWidget;
    m_onceRadio = Named(
        new QRadioButton(QStringLiteral("Once"), page), "OnceRadio", QStringLiteral("The alarm will fire only once"));
    m_dateDTP = Named(new QDateEdit(page), "DateDTP", QStringLiteral("The date when the alarm will fire"));
    m_dateDTP->setCalendarPopup(true);
    m_dateDTP->setTimeSpec(Qt::UTC);
    m_regularlyRadio = Named(
        new QRadioButton(QStringLiteral("Regularly"), page), "RegularlyRadio", QStringLiteral("Recurring alarm"));
    auto* kindGroup = new QButtonGroup(page);
    kindGroup->addButton(m_onceRadio);
    kindGroup->addButton(m_regularlyRadio);
    connect(m_dateDTP, &QDateEdit::dateChanged, this,
        [this](QDate date) { SetShared(Compose(DayNumber(date.year(), date.month(), date.day()), TimeOf(m_shared))); });
    // Only the newly checked radio acts; the toggled(false) of the other radio in the exclusive
    // group does nothing.
    connect(m_onceRadio, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            m_dateDTP->setEnabled(true);
            EnableRecurrence(false);
        }
    });
    connect(m_regularlyRadio, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) {
            m_dateDTP->setEnabled(false);
            EnableRecurrence(true);
        }
    });

    m_occurenceGB = Named(new QGroupBox(page), "OccurenceGB");
    // A separate group keeps the four presets exclusive among themselves, apart from the Once and
    // Regularly pair.
    auto* presetGroup = new QButtonGroup(m_occurenceGB);
    const struct
    {
        const char* name;
        const char* text;
        TAlarmKind kind;
    } presets[] = { { "EveryDayRadio", "Every day", TAlarmKind::EveryDay },
        { "WorkdaysRadio", "Workdays", TAlarmKind::Workdays }, { "WeekendRadio", "Weekend", TAlarmKind::Weekend },
        { "CustomRadio", "Custom", TAlarmKind::Custom } };
    auto* grid = new QGridLayout(m_occurenceGB);
    for (std::size_t i = 0; i < std::size(presets); ++i) {
        auto* radio = Named(new QRadioButton(QString::fromLatin1(presets[i].text), m_occurenceGB), presets[i].name);
        presetGroup->addButton(radio);
        // The presets table's order matches the indices that PresetRadio uses.
        m_presetRadios[i] = radio;
        grid->addWidget(radio, static_cast<int>(i), 0);
        const TAlarmKind kind = presets[i].kind;
        // Each radio captures its own kind by value.
        connect(radio, &QRadioButton::toggled, this, [this, kind](bool checked) {
            if (checked) {
                OnPresetChecked(kind);
            }
        });
    }
    for (int day = 0; day < 7; ++day) {
        const QString name = QString::fromLatin1(DayNames[day]);
        auto* check = new QCheckBox(name, m_occurenceGB);
        check->setObjectName(name + QStringLiteral("Check"));
        m_dayChecks[static_cast<std::size_t>(day)] = check;
        // Sunday to Wednesday fill rows 0 to 3 of column 1, Thursday to Saturday fill rows 0 to 2
        // of column 2, and the presets sit in column 0.
        grid->addWidget(check, day % 4, day < 4 ? 1 : 2);
    }

    auto* once = new QHBoxLayout;
    once->addWidget(m_onceRadio);
    once->addWidget(m_dateDTP);
    once->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(once);
    layout->addWidget(m_regularlyRadio);
    layout->addWidget(m_occurenceGB);
    return page;
}

QRadioButton* TAlarmForm::PresetRadio(TAlarmKind kind) const
{
    switch (kind) {
    case TAlarmKind::Workdays:
        return m_presetRadios[1];
    case TAlarmKind::Weekend:
        return m_presetRadios[2];
    case TAlarmKind::Custom:
        return m_presetRadios[3];
    default:
        // EveryDay, and any other kind such as Once, maps to the first radio.
        return m_presetRadios[0];
    }
}

void TAlarmForm::OnPresetChecked(TAlarmKind kind)
{
    // Only Custom makes the day checks editable. Custom keeps the checks as they are, while any
    // other preset overwrites them with its own days.
    EnableDayChecks(kind == TAlarmKind::Custom);
    if (kind == TAlarmKind::Custom) {
        return;
    }
    const TWeekdays days = PresetDays(kind);
    for (int day = 0; day < 7; ++day) {
        DayCheck(day)->setChecked(days.Has(day));
    }
}

void TAlarmForm::EnableRecurrence(bool enabled)
{
    m_occurenceGB->setEnabled(enabled);
    for (QRadioButton* radio : m_presetRadios) {
        radio->setEnabled(enabled);
    }
}

void TAlarmForm::EnableDayChecks(bool enabled)
{
    for (QCheckBox* check : m_dayChecks) {
        check->setEnabled(enabled);
    }
}

void TAlarmForm::SetShared(double dateTime)
{
    m_shared = dateTime;
    const QSignalBlocker timeBlocker(m_startDTP);
    const QSignalBlocker dateBlocker(m_dateDTP);
    m_startDTP->setTime(TimeOf(dateTime));
    m_dateDTP->setDate(DateOf(dateTime));
}

void TAlarmForm::LoadSettings(const TAlarmSettings& settings)
{
    SetShared(Compose(DayOf(settings.time), TimeOf(settings.time)));
    // Checking Regularly first means that checking Once afterwards is always a real change in the
    // exclusive group.
    m_regularlyRadio->setChecked(true);
    PresetRadio(settings.preset)->setChecked(true);
    // Called directly, because the preset radio's handler does not fire when that radio was
    // already checked.
    OnPresetChecked(settings.preset);
    if (settings.preset == TAlarmKind::Custom) {
        // The stored days replace whatever the checks held, which OnPresetChecked left untouched
        // for Custom.
        for (int day = 0; day < 7; ++day) {
            DayCheck(day)->setChecked(settings.days.Has(day));
        }
    }
    if (settings.once) {
        m_onceRadio->setChecked(true);
    }
    // The handlers of radios that were already checked did not run.
    m_dateDTP->setEnabled(settings.once);
    EnableRecurrence(!settings.once);
    m_titleEdit->setText(settings.title);
    m_soundEdit->setText(settings.sound);
}

TAlarmSettings TAlarmForm::Settings() const
{
    TAlarmSettings settings;
    settings.title = m_titleEdit->text();
    settings.time = m_shared;
    settings.sound = m_soundEdit->text();
    settings.once = m_onceRadio->isChecked();
    // Custom applies when none of the other three presets is checked.
    settings.preset = TAlarmKind::Custom;
    for (const TAlarmKind kind : { TAlarmKind::EveryDay, TAlarmKind::Workdays, TAlarmKind::Weekend }) {
        if (PresetRadio(kind)->isChecked()) {
            settings.preset = kind;
        }
    }
    for (int day = 0; day < 7; ++day) {
        // The days are read even for a once alarm, and SaveToAlarm writes them too.
        settings.days.Set(day, DayCheck(day)->isChecked());
    }
    return settings;
}

std::optional<TAlarmSettings> TAlarmForm::Run(const TAlarmSettings& settings)
{
    // A second call while the dialog is open changes no widget and returns nothing.
    if (isVisible()) {
        return std::nullopt;
    }
    LoadSettings(settings);
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog is only hidden by accept, so its widgets still hold the entries.
    return Settings();
}

void TAlarmForm::OkButtonClick()
{
    // isFile rejects a directory as well as a path that does not exist.
    const std::optional<QString> failure
        = ValidateAlarm(Settings(), [](const QString& path) { return QFileInfo(path).isFile(); });
    if (failure) {
        // On failure the dialog stays open with the entries unchanged.
        m_prompts.Ask(QStringLiteral("Zentrova"), *failure, PromptService::Icon::None, PromptService::Buttons::Ok);
        return;
    }
    accept();
}

void TAlarmForm::RingButtonClick()
{
    const QFileInfo current(m_soundEdit->text());
    // Starts in the current sound's folder when the field is non-empty and that folder exists;
    // otherwise it uses the configured sound folder.
    const QString folder
        = !m_soundEdit->text().isEmpty() && current.absoluteDir().exists() ? current.absolutePath() : m_soundFolder;
    const std::optional<QString> chosen = m_prompts.ChooseOpenFile({ QStringLiteral("Open"), folder,
        { QStringLiteral("Wave files (*.wav)"), QStringLiteral("MP3 files (*.mp3)"), QStringLiteral("All files (*)") },
        false });
    // Cancelling the file chooser leaves the sound unchanged.
    if (chosen) {
        m_soundEdit->setText(*chosen);
    }
}

void TAlarmForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing opens on the General page with the title focused, and the dialog is then placed
    // relative to the parent's top-level window.
    m_pages->setCurrentIndex(0);
    m_titleEdit->setFocus();
    if (parentWidget() != nullptr) {
        CenterOnMainForm(*this, *parentWidget()->window());
    }
}
