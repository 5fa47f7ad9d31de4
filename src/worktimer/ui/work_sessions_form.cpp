/*
 * Shows one project's work sessions as rows of start, stop and length, and lets the user clear
 * them. ShowSessions stores a copy of the project, fills the label and list from it, then runs the
 * dialog modally. Clear asks for confirmation before emptying the stored project's sessions, then
 * refills the list through the same FillSessions path. A session whose start or stop cannot be
 * read still gets a row, with blank cells where values are missing.
 */
#include "worktimer/ui/work_sessions_form.h"

#include "config/config_error.h"
#include "platform/prompt.h"
#include "worktimer/work_time_format.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

namespace {

// Calls the given reader on the session. A config error becomes an empty value, so one unreadable
// time blanks a cell instead of ending the whole fill.
std::optional<double> Moment(const TXMLASessionType& session, double (TXMLASessionType::*read)() const)
{
    try {
        return (session.*read)();
    } catch (const EConfigError&) {
        return std::nullopt;
    }
}

} // namespace

TWorkSessionsForm::TWorkSessionsForm(PromptService& prompts, QWidget* parent)
    : TWorkDialog(QStringLiteral("Work Sessions"), QStringLiteral("Work Sessions"),
        QStringLiteral("A history of the job done by you on this project."), parent)
    , m_prompts(prompts)
    , m_locale(QLocale::system())
{
    setObjectName(QStringLiteral("WorkSessionsForm"));
    resize(480, 360);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("PrjTitleLabel"));
    m_titleLabel->setTextFormat(Qt::PlainText); // the project's title as the user typed it, tags and all
    QFont large = m_titleLabel->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    m_titleLabel->setFont(large);
    m_titleLabel->setAutoFillBackground(true);
    QPalette band = m_titleLabel->palette();
    band.setColor(QPalette::Window, QColor(0x2f, 0x80, 0xed));
    band.setColor(QPalette::WindowText, Qt::white);
    m_titleLabel->setPalette(band);
    m_titleLabel->setContentsMargins(8, 4, 8, 4);
    Content()->addWidget(m_titleLabel);

    m_sessionsLV = new QTreeWidget(this);
    m_sessionsLV->setObjectName(QStringLiteral("SessionsLV"));
    m_sessionsLV->setHeaderLabels({ QStringLiteral("Started"), QStringLiteral("Stopped"), QStringLiteral("Length") });
    m_sessionsLV->setRootIsDecorated(false);
    m_sessionsLV->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Content()->addWidget(m_sessionsLV, 1);

    auto* buttons = new QHBoxLayout;
    m_clearButton = new QPushButton(QStringLiteral("Clear"), this);
    m_clearButton->setObjectName(QStringLiteral("ClearButton"));
    // Without auto-default, Enter goes to the default Close button even while Clear has focus.
    m_clearButton->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true); // Escape closes the dialog as well
    buttons->addWidget(m_clearButton);
    buttons->addStretch(1);
    buttons->addWidget(close);
    Content()->addLayout(buttons);
    connect(m_clearButton, &QPushButton::clicked, this, &TWorkSessionsForm::Clear);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TWorkSessionsForm::ShowSessions(const TXMLProjectType& project)
{
    // exec() runs a nested event loop, so a second call while showing would nest a second modal
    // run over the first.
    if (isVisible()) {
        return;
    }
    // Kept so that Clear can reach the sessions again and refill from them after the dialog is
    // open.
    m_project = project;
    m_titleLabel->setText(project.Title());
    FillSessions();
    exec();
}

void TWorkSessionsForm::FillSessions()
{
    const TXMLWorkSessionsType sessions = m_project.WorkSessions();
    // Clear is only offered when there is something to clear.
    m_clearButton->setEnabled(sessions.Count() > 0);
    m_sessionsLV->clear();
    QList<QTreeWidgetItem*> rows;
    for (const TXMLASessionType& session : sessions) {
        const std::optional<double> started = Moment(session, &TXMLASessionType::Started);
        const std::optional<double> finished = Moment(session, &TXMLASessionType::Finished);
        // Length needs both ends. If only the start can be read, the row shows the start and two
        // blank cells.
        QStringList cells { started ? SessionTimeText(*started, m_locale) : QString(),
            finished ? SessionTimeText(*finished, m_locale) : QString(),
            started && finished ? FormatWorkTime(SessionSeconds(*started, *finished)) : QString() };
        rows.append(new QTreeWidgetItem(cells));
    }
    // The rows are collected first and added in one call rather than one at a time.
    m_sessionsLV->addTopLevelItems(rows);
}

void TWorkSessionsForm::Clear()
{
    // Any answer other than OK, including closing the prompt, leaves the sessions untouched.
    if (m_prompts.Ask(QStringLiteral("Warning"),
            QStringLiteral("Are you sure you want to delete current project's work sessions information?"),
            PromptService::Icon::Warning, PromptService::Buttons::OkCancel)
        != PromptService::Answer::Ok) {
        return;
    }
    m_project.WorkSessions().Clear();
    // The refill reads the count again, so Clear becomes disabled once the list is empty.
    FillSessions();
}
