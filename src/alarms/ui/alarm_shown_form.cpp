/*
 * Builds and runs the window that rings one alarm, plus the factory that makes such windows for
 * the ringing list. The list gets a window from TAlarmShownForms::Create and calls ShowRinging
 * with the title and time. It then calls SetTimeText as the time moves and Raise to bring the
 * window forward. Every way of answering (a button, Escape, Enter or closing) ends in Answer,
 * which hides the window and emits Answered at most once. Create ties Answered to the list's
 * callback through a queued connection.
 */
#include "alarms/ui/alarm_shown_form.h"

#include "platform/font_registry.h"
#include "widgets/artwork.h"
#include "widgets/center_on_main_form.h"
#include "widgets/da_panel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ClockPixelSize = 32;
constexpr int TitlePixelSize = 19;

// Makes a centred plain-text label in the given font; the colour goes into the palette's
// WindowText role, which is the role QLabel paints its text with.
QLabel* ColouredLabel(const QString& name, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // the alarm's title as the user typed it, tags and all
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

} // namespace

// The frame flags are chosen by hand: CustomizeWindowHint with only the title and close hints
// leaves out the minimize and maximize buttons, and WindowStaysOnTopHint keeps the window above
// other windows.
TAlarmShownForm::TAlarmShownForm(const QWidget& mainForm)
    : QDialog(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
    , m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("AlarmShownForm"));
    setWindowTitle(QStringLiteral("Alarm"));
    setWindowIcon(Artwork::ProgramIcon());
    // Without this, the show() in ShowRinging would take the focus from the window the user is
    // working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* header = new TPageHeader(
        Artwork::PagePicture(Artwork::Picture::Alarms), QStringLiteral("Alarm"), QStringLiteral("Ring. Ring!"), this);
    header->SetHelpVisible(false);

    auto* timeNow = new QLabel(QStringLiteral("The time now is:"), this);
    QFont clockFont(QString::fromLatin1(LcdFontFamily));
    clockFont.setPixelSize(ClockPixelSize);
    m_crTimeLabel = ColouredLabel(QStringLiteral("CrTimeLabel"), clockFont, QColor(0, 0, 128), this);
    // A placeholder until SetTimeText, so the label is sized for a full clock reading from the
    // start.
    m_crTimeLabel->setText(QStringLiteral("00:00:00"));
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    titleFont.setPixelSize(TitlePixelSize);
    titleFont.setBold(true);
    m_statusLabel = ColouredLabel(QStringLiteral("StatusLabel"), titleFont, Qt::red, this);
    // Lets a long title break over several lines.
    m_statusLabel->setWordWrap(true);

    m_snoozeButton = new QPushButton(QStringLiteral("&Snooze"), this);
    m_snoozeButton->setObjectName(QStringLiteral("SnoozeButton"));
    m_snoozeButton->setToolTip(QStringLiteral("Stop the alarm"));
    m_stopButton = new QPushButton(QStringLiteral("Stop"), this);
    m_stopButton->setObjectName(QStringLiteral("StopButton"));
    m_stopButton->setDefault(true);
    // Tab goes from Snooze to Stop.
    setTabOrder(m_snoozeButton, m_stopButton);
    connect(m_snoozeButton, &QPushButton::clicked, this, &TAlarmShownForm::SnoozeButtonClick);
    connect(m_stopButton, &QPushButton::clicked, this, &TAlarmShownForm::StopButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_snoozeButton);
    buttons->addWidget(m_stopButton);
    buttons->addStretch();

    auto* content = new QVBoxLayout;
    content->setContentsMargins(12, 8, 12, 12);
    content->addWidget(timeNow);
    content->addWidget(m_crTimeLabel);
    content->addWidget(m_statusLabel);
    content->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addLayout(content);
    // SetFixedSize makes the layout pin the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(320);
}

void TAlarmShownForm::ShowRinging(const QString& title, const QString& timeText)
{
    m_statusLabel->setText(title);
    SetTimeText(timeText);
    // Once the user clicks into the window, Enter is Stop: the focus waits on it, not on Snooze.
    m_stopButton->setFocus();
    show();
    // It appears without the focus; the urgency hint makes the taskbar and the window manager point at it.
    QApplication::alert(this);
}

void TAlarmShownForm::SetTimeText(const QString& timeText)
{
    // Writes only when the text differs, so ticks that bring the same text leave the label as it
    // is.
    if (m_crTimeLabel->text() != timeText) {
        m_crTimeLabel->setText(timeText);
    }
}

// Unlike ShowRinging, this asks for the focus: activateWindow asks the window system to make this
// the active window.
void TAlarmShownForm::Raise()
{
    show();
    raise();
    activateWindow();
}

// When QDialog would reject, for the title bar's close or Alt+F4, the alarm is answered with Stop
// instead of the dialog being hidden with a rejected result.
void TAlarmShownForm::reject()
{
    StopButtonClick();
}

void TAlarmShownForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Re-centres on every showing, after the base class has handled the event; show() on a window
    // that is already visible brings no show event, so Raise does not move it.
    CenterOnMainForm(*this, m_mainForm);
}

void TAlarmShownForm::keyPressEvent(QKeyEvent* event)
{
    // Plain Escape is caught here, before QDialog::keyPressEvent, which would otherwise call
    // reject and so answer Stop.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        SnoozeButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAlarmShownForm::SnoozeButtonClick()
{
    Answer(true);
}

void TAlarmShownForm::StopButtonClick()
{
    Answer(false);
}

void TAlarmShownForm::Answer(bool snoozed)
{
    // The first answer wins; a later click, key or close finds m_answered set and returns, so
    // Answered fires once and m_snoozed keeps the first choice.
    if (m_answered) {
        return;
    }
    m_answered = true;
    m_snoozed = snoozed;
    // Hidden before the emit, so the window is already off the screen when any receiver runs.
    hide();
    Q_EMIT Answered(snoozed);
}

TAlarmShownForms::TAlarmShownForms(const QWidget& mainForm, QObject* parent)
    : QObject(parent)
    , m_mainForm(mainForm)
{ }

std::unique_ptr<TAlarmWindow> TAlarmShownForms::Create(std::function<void(bool snoozed)> answered)
{
    // The factory is the connection's context object: if the factory is destroyed, the callback is
    // disconnected.
    auto form = std::make_unique<TAlarmShownForm>(m_mainForm);
    // Queued, so the list may destroy the window once its own handler has returned.
    connect(form.get(), &TAlarmShownForm::Answered, this, std::move(answered), Qt::QueuedConnection);
    return form;
}
