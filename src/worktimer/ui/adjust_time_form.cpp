/*
 * A modal dialog that edits a project's total seconds as an hours:minutes:seconds field. Adjust
 * loads the total (zero when unreadable), sizes the input mask to the hours it needs and runs
 * exec. The toolbar actions rewrite the field's text through the adjust_field helpers, and accept
 * converts the text back and stores it only when it fits in an int.
 */
#include "worktimer/ui/adjust_time_form.h"

#include "config/config_error.h"
#include "platform/prompt.h"
#include "worktimer/adjust_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

TAdjustPrjTimeForm::TAdjustPrjTimeForm(PromptService& prompts, QWidget* parent)
    : TWorkDialog(QStringLiteral("Adjust Project Time"), QStringLiteral("Adjust Project Time"),
        QStringLiteral("Specify the time worked manually."), parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("AdjustPrjTimeForm"));
    m_timeEdit = new QLineEdit(this);
    m_timeEdit->setObjectName(QStringLiteral("TimeEdit"));
    QFont large = m_timeEdit->font();
    large.setPointSizeF(large.pointSizeF() * 2.2);
    m_timeEdit->setFont(large);
    m_timeEdit->setAlignment(Qt::AlignCenter);
    Content()->addWidget(m_timeEdit);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("AdjustToolBar"));
    QAction* reset = tools->addAction(QStringLiteral("Reset Timer "));
    reset->setObjectName(QStringLiteral("ResetAction"));
    QAction* increase = tools->addAction(QStringLiteral("Increase"));
    increase->setObjectName(QStringLiteral("IncreaseAction"));
    QAction* decrease = tools->addAction(QStringLiteral("Decrease"));
    decrease->setObjectName(QStringLiteral("DecreaseAction"));
    Content()->addWidget(tools);
    connect(reset, &QAction::triggered, this, [this] {
        // The hour width is taken from the current text, so a reset keeps the field's positions:
        // "0012:34:56" becomes "0000:00:00".
        const QString hours = m_timeEdit->displayText().section(QLatin1Char(':'), 0, 0);
        SetField(QString(hours.size(), QLatin1Char('0')) + QStringLiteral(":00:00"), static_cast<int>(hours.size()));
    });
    connect(
        increase, &QAction::triggered, this, [this] { m_timeEdit->setText(StepHours(m_timeEdit->displayText(), +1)); });
    connect(
        decrease, &QAction::triggered, this, [this] { m_timeEdit->setText(StepHours(m_timeEdit->displayText(), -1)); });

    AddOkCancelButtons();
}

void TAdjustPrjTimeForm::SetField(const QString& text, int hourDigits)
{
    m_timeEdit->setInputMask(AdjustFieldMask(hourDigits));
    m_timeEdit->setText(text);
}

void TAdjustPrjTimeForm::Adjust(const TXMLProjectType& project)
{
    // Returns at once while showing, so a second call cannot start a nested exec.
    if (isVisible()) {
        return;
    }
    // Kept for accept, which writes the new total through it.
    m_project = project;
    std::int64_t total = 0;
    try {
        total = project.TimeNow();
    } catch (const EConfigError&) {
        // opens as zero; OK writes a readable total
    }
    SetField(AdjustFieldText(total), HourDigits(total));
    m_timeEdit->setFocus();
    exec();
}

void TAdjustPrjTimeForm::accept()
{
    const std::optional<int> seconds = FieldSeconds(m_timeEdit->displayText());
    // A total above the int range keeps the dialog open after the message, so the field can be
    // corrected.
    if (!seconds) {
        m_prompts.Ask(
            QStringLiteral("Zentrova"), TooLargeTotalText(), PromptService::Icon::None, PromptService::Buttons::Ok);
        return;
    }
    m_project.SetTimeNow(*seconds);
    QDialog::accept();
}
