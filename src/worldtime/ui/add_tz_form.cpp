/*
 * Runs the world-clock editor: one dialog reused for adding and editing clocks, with a caption
 * field, two zone lists and a map thumbnail. NewClock or EditClock primes the TZoneChoice and the
 * store target, Open shows the dialog without blocking, and every pick from a list or the map goes
 * through m_choice and is mirrored to both lists by ShowChoice. On OK, done validates, stores the
 * caption and zone key name, closes and then calls clockStored.
 */
#include "worldtime/ui/add_tz_form.h"

#include "platform/prompt.h"
#include "widgets/center_on_main_form.h"
#include "worldtime/registry_time_zones.h"
#include "worldtime/ui/map_thumbnail.h"
#include "worldtime/ui/time_zones_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* ZoneList(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setMaxVisibleItems(20);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(40);
    list->addItems(items);
    // Starts with no selection; Open sets the row from the choice.
    list->setCurrentIndex(-1);
    return list;
}

} // namespace

// The window hints leave only a title and a close button.
TAddTzForm::TAddTzForm(const TRegistryTimeZones& zones, TTimeZonesForm& zoneMap, PromptService& prompts,
    const QWidget& mainForm, std::function<void()> clockStored, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_choice(zones)
    , m_zoneMap(zoneMap)
    , m_prompts(prompts)
    , m_mainForm(mainForm)
    , m_clockStored(std::move(clockStored))
{
    setObjectName(QStringLiteral("AddTzForm"));
    setWindowTitle(QStringLiteral("World Clock"));
    setWindowModality(Qt::WindowModal); // the stop watch and ringing alarms stay usable

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Choose the time zone for the world clock"), this);
    layout->addWidget(intro);

    auto* captionRow = new QFormLayout;
    m_captionEdit = new QLineEdit(this);
    m_captionEdit->setObjectName(QStringLiteral("CaptionEdit"));
    m_captionEdit->setToolTip(QStringLiteral("Enter a city's or a person's name for which the Clock is about"));
    captionRow->addRow(QStringLiteral("City/Person:"), m_captionEdit);
    layout->addLayout(captionRow);

    auto* group = new QGroupBox(QStringLiteral(" Choose Time Zone "), this);
    auto* zoneRows = new QFormLayout(group);
    m_tzCombo = ZoneList(QStringLiteral("TzCombo"), m_choice.DisplayNames(), group);
    m_tzByNameCombo = ZoneList(QStringLiteral("TzByNameCombo"), m_choice.KeyNames(), group);
    zoneRows->addRow(QStringLiteral("Choose by Time Offset:"), m_tzCombo);
    zoneRows->addRow(QStringLiteral("Choose by Zone Name:"), m_tzByNameCombo);
    m_thumbnail = new TMapThumbnail(QStringLiteral("Pick a time zone by clicking a location on the world map"), group);
    m_thumbnail->setObjectName(QStringLiteral("PickImage"));
    zoneRows->addRow(QStringLiteral("Click to Pick:"), m_thumbnail);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QComboBox* list : { m_tzCombo, m_tzByNameCombo }) {
        // activated fires only on a user's choice, not on setCurrentIndex, so ShowChoice does not
        // loop back here; the same row index is used for both lists.
        connect(list, &QComboBox::activated, this, [this](int row) {
            m_choice.ChooseRow(row);
            ShowChoice();
        });
    }
    connect(m_thumbnail, &TMapThumbnail::Clicked, this, &TAddTzForm::PickOnMap);
}

void TAddTzForm::NewClock(const TXMLWorldTimeType& worldTime)
{
    // A second request while the editor is open is ignored, leaving the current target untouched.
    if (isVisible()) {
        return;
    }
    m_captionEdit->clear();
    m_choice.StartNewClock();
    m_newIn = worldTime;
    m_editing.reset();
    Open();
}

void TAddTzForm::EditClock(const TXMLClockType& clock, const TRegistryTimeZone* zone)
{
    if (isVisible()) {
        return;
    }
    m_captionEdit->setText(clock.Caption());
    m_choice.StartEditClock(zone);
    m_newIn.reset();
    m_editing = clock;
    Open();
}

void TAddTzForm::Open()
{
    m_choice.SyncZoneLists();
    ShowChoice();
    // show returns at once instead of running a local event loop as exec would.
    show();
    CenterOnMainForm(*this, m_mainForm);
    m_captionEdit->setFocus();
}

void TAddTzForm::ShowChoice()
{
    m_tzCombo->setCurrentIndex(m_choice.SelectedRow());
    m_tzByNameCombo->setCurrentIndex(m_choice.SelectedRow());
}

void TAddTzForm::PickOnMap()
{
    m_zoneMap.PickOffsetOnMap([this](std::optional<double> hours) {
        // A pick that yields no offset leaves the current choice as it is.
        if (hours) {
            m_choice.ChooseByMapOffset(*hours);
            ShowChoice();
        }
    });
}

void TAddTzForm::done(int result)
{
    if (result == Accepted) {
        // When validation fails the message is shown and the dialog stays open, since
        // QDialog::done is not reached.
        if (const auto message = m_choice.Validate(m_captionEdit->text())) {
            m_prompts.Ask(QStringLiteral("Zentrova"), *message, PromptService::Icon::None, PromptService::Buttons::Ok);
            return;
        }
        // A clock being edited may have been deleted meanwhile (ticks and commands run under the dialog); storing
        // into it would change nothing the user sees.
        if (m_newIn) {
            Store(m_newIn->Add());
        } else if (m_editing && m_editing->BelongsToDocument()) {
            Store(*m_editing);
        }
    }
    // Both targets are cleared on every close, accepted or not, so the next open starts from its
    // own target.
    m_newIn.reset();
    m_editing.reset();
    QDialog::done(result);
    // clockStored runs after the dialog has closed, and only for OK.
    if (result == Accepted && m_clockStored) {
        m_clockStored();
    }
}

void TAddTzForm::Store(const TXMLClockType& clock) const
{
    clock.SetTimeZone(m_choice.StoredKeyName());
    clock.SetCaption(m_captionEdit->text());
}
