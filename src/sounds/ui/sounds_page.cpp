/*
 * Builds the Classic Sounds page and keeps it in step with the document's Sounds element, which
 * m_sounds fetches afresh on every read and write. LoadSettings shows the stored values. After
 * that, the tick box and the radio buttons write each change straight back. The two file buttons
 * open a file choice that starts at the sound folder, and they store the chosen path as the one
 * hourly file. CommonSoundClick writes Kind and also marks which file row is in use: it disables
 * the browse button of each unused row and gives its box the button colour.
 */
#include "sounds/ui/sounds_page.h"

#include "platform/prompt.h"
#include "sounds/sound_settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

TPageInfo SoundsPageInfo()
{
    return { QStringLiteral("Sounds"), QStringLiteral("Classic Sounds"), QStringLiteral("&Sounds"),
        QStringLiteral("Classic Sounds"), QStringLiteral("You like the sound of classic clocks, don't you?"),
        Artwork::Picture::Sounds, QStringLiteral("Sounds_Screen.htm") };
}

// Read-only: the box's text changes only through ChooseFile or LoadSettings, never by typing.
QLineEdit* FileEdit(const QString& name, const QString& hint, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setToolTip(hint);
    return edit;
}

QPushButton* FileButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(name);
    // Four dots wide plus 16 pixels, so the button stays narrow beside its file box in any font.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}

} // namespace

TSoundsPage::TSoundsPage(
    std::function<TXMLSoundsType()> sounds, PromptService& prompts, QString soundFolder, QWidget* parent)
    : TFeaturePage(SoundsPageInfo(), parent)
    , m_sounds(std::move(sounds))
    , m_prompts(prompts)
    , m_soundFolder(QDir::cleanPath(soundFolder))
{
    setObjectName(QStringLiteral("SoundsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(10);
    m_tickEverySecondCB = new QCheckBox(QStringLiteral("Enable Classic Clock Ticks (ticks every second)"), this);
    m_tickEverySecondCB->setObjectName(QStringLiteral("TickEverySecondCB"));
    m_tickEverySecondCB->setToolTip(QStringLiteral("Imitates the ticks from real analog clocks"));
    // The state change, not the click: the space bar and assistive technology toggle the box without one.
    connect(m_tickEverySecondCB, &QCheckBox::toggled, this, &TSoundsPage::TickEverySecondCBClick);
    layout->addWidget(m_tickEverySecondCB);
    layout->addWidget(CreateHourlyBox());
    layout->addStretch(1);
}

QWidget* TSoundsPage::CreateHourlyBox()
{
    auto* box = new QGroupBox(QStringLiteral(" Sound every hour "), this);
    box->setObjectName(QStringLiteral("SoundEveryHourGroup"));
    auto* grid = new QGridLayout(box);
    grid->setColumnMinimumWidth(0, 18); // the file boxes sit under their radio's text
    grid->setColumnStretch(1, 1);
    // The group keeps the three radio buttons mutually exclusive; LoadSettings lifts that briefly
    // to clear them all.
    m_kinds = new QButtonGroup(this);
    const auto radio = [this, box](const QString& name, const QString& text) {
        auto* button = new QRadioButton(text, box);
        button->setObjectName(name);
        m_kinds->addButton(button);
        // A change of choice toggles two buttons, the old one off and the new one on; only the one
        // turned on calls CommonSoundClick, so Kind is written once.
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                CommonSoundClick();
            }
        });
        return button;
    };
    m_noneSoundRadio = radio(QStringLiteral("NoneSoundRadio"), QStringLiteral("None"));
    m_ringSoundRadio = radio(QStringLiteral("RingSoundRadio"), QStringLiteral("Ring"));
    m_bellSoundRadio = radio(QStringLiteral("BellSoundRadio"), QStringLiteral("Bell (continous)"));
    m_ringEdit = FileEdit(QStringLiteral("RingEdit"), QStringLiteral("File name for the ring sound"), box);
    m_bellEdit = FileEdit(QStringLiteral("BellEdit"), QStringLiteral("File name for the bell sound"), box);
    m_ringButton = FileButton(QStringLiteral("RingButton"), box);
    m_bellButton = FileButton(QStringLiteral("BellButton"), box);
    connect(m_ringButton, &QPushButton::clicked, this, &TSoundsPage::RingButtonClick);
    connect(m_bellButton, &QPushButton::clicked, this, &TSoundsPage::BellButtonClick);

    // The radios span all three columns, while each file box sits in column 1, indented by column
    // 0's minimum width, with its button in column 2.
    grid->addWidget(m_noneSoundRadio, 0, 0, 1, 3);
    grid->addWidget(m_ringSoundRadio, 1, 0, 1, 3);
    grid->addWidget(m_ringEdit, 2, 1);
    grid->addWidget(m_ringButton, 2, 2);
    grid->addWidget(m_bellSoundRadio, 3, 0, 1, 3);
    grid->addWidget(m_bellEdit, 4, 1);
    grid->addWidget(m_bellButton, 4, 2);
    return box;
}

void TSoundsPage::LoadSettings()
{
    // Only the tick box is silenced. Checking a radio below still fires CommonSoundClick, which
    // writes back the Kind just read, so the document is unchanged.
    const QSignalBlocker showingOnly(m_tickEverySecondCB); // showing the stored value writes nothing back
    const TXMLSoundsType sounds = m_sounds();
    m_tickEverySecondCB->setChecked(sounds.TickEverySecondOn());
    const TXMLSoundEveryHourType hourly = sounds.SoundEveryHour();
    const std::optional<THourlySound> kind = StoredHourlySound(hourly.Kind());
    if (!kind) {
        // A value the page does not know: no radio button is checked until the user picks one.
        m_kinds->setExclusive(false);
        for (QAbstractButton* button : m_kinds->buttons()) {
            button->setChecked(false);
        }
        m_kinds->setExclusive(true);
    } else if (*kind == THourlySound::None) {
        m_noneSoundRadio->setChecked(true);
    } else if (*kind == THourlySound::Ring) {
        m_ringSoundRadio->setChecked(true);
        // The file path shows only in the box of the stored kind.
        m_ringEdit->setText(hourly.FilePath());
    } else {
        m_bellSoundRadio->setChecked(true);
        m_bellEdit->setText(hourly.FilePath());
    }
    // Called even when no radio fired (the button was already checked, or none is), so the rows'
    // look always follows the checked button; with none checked it writes no Kind, and an unknown
    // stored value stays.
    CommonSoundClick();
}

void TSoundsPage::TickEverySecondCBClick()
{
    // Stored as 1 or 0.
    m_sounds().SetTickEverySecond(m_tickEverySecondCB->isChecked() ? 1 : 0);
}

void TSoundsPage::CommonSoundClick()
{
    // At most one of these three checks is true in the exclusive group; with none true, Kind is
    // left as it was.
    const TXMLSoundEveryHourType hourly = m_sounds().SoundEveryHour();
    if (m_noneSoundRadio->isChecked()) {
        hourly.SetKind(static_cast<int>(THourlySound::None));
    }
    if (m_ringSoundRadio->isChecked()) {
        hourly.SetKind(static_cast<int>(THourlySound::Ring));
    }
    if (m_bellSoundRadio->isChecked()) {
        hourly.SetKind(static_cast<int>(THourlySound::Bell));
    }
    ShowInUse(m_ringEdit, m_ringButton, m_ringSoundRadio->isChecked());
    ShowInUse(m_bellEdit, m_bellButton, m_bellSoundRadio->isChecked());
}

void TSoundsPage::RingButtonClick()
{
    ChooseFile(m_ringEdit);
}

void TSoundsPage::BellButtonClick()
{
    ChooseFile(m_bellEdit);
}

void TSoundsPage::ChooseFile(QLineEdit* edit)
{
    // A cancelled choice changes neither the box nor the document. Both buttons write the same
    // FilePath, so a bell file replaces a ring file and the reverse.
    if (const std::optional<QString> file = OpenSoundDialog()) {
        edit->setText(*file);
        m_sounds().SoundEveryHour().SetFilePath(*file);
    }
}

std::optional<QString> TSoundsPage::OpenSoundDialog()
{
    // Offers wave, MP3 and all-files filters, starting in the cleaned sound folder.
    return m_prompts.ChooseOpenFile({ QStringLiteral("Open"), m_soundFolder,
        { QStringLiteral("Wave files (*.wav)"), QStringLiteral("MP3 files (*.mp3)"),
            QStringLiteral("All files (*.*)") } });
}

void TSoundsPage::ShowInUse(QLineEdit* edit, QPushButton* button, bool inUse)
{
    // An unused file box keeps its own palette but takes the Button colour as its background; the
    // box stays read-only either way.
    QPalette colours = edit->palette();
    colours.setColor(QPalette::Base, palette().color(inUse ? QPalette::Base : QPalette::Button));
    edit->setPalette(colours);
    button->setEnabled(inUse);
}
