/*
 * A window that shows hours worked over a chosen span, with a span selector, a stacked bar chart,
 * a totals table, a sortable table of sessions, and export to a file. Refresh reads the document
 * fresh, splits it by day for the chart and totals, and keeps the whole sessions that overlap the
 * span for the table and for export. A scheduler task runs Refresh while the window is shown; show
 * and hide events switch it on and off. Edits to the span refresh at once only while the window is
 * visible. FillTotals depends on the chart being filled first, because it borrows the bar colours.
 */
#include "reports/ui/report_window.h"

#include "app/scheduler.h"
#include "moment/date_time.h"
#include "platform/clock.h"
#include "platform/prompt.h"
#include "reports/ui/report_chart.h"
#include "reports/ui/session_table_model.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedBarSeries>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Pairs each format with its file dialog filter. The array's order is the order the dialog lists
// them, and ChooseExport maps the chosen filter back through its index.
struct TFormatFilter
{
    TExportFormat format;
    const char* filter;
};
constexpr std::array<TFormatFilter, 4> FormatFilters { {
    { TExportFormat::Csv, "CSV (*.csv)" },
    { TExportFormat::Ics, "iCalendar (*.ics)" },
    { TExportFormat::Json, "JSON (*.json)" },
    { TExportFormat::Timewarrior, "Timewarrior (*.json)" },
} };

QDate LocalToday(const Clock& clock)
{
    // Today is the date on the clock's local time, not on the system clock directly.
    return TDateTime(clock.LocalNow()).ToQDateTimeSeconds().date();
}

} // namespace

TReportWindow::TReportWindow(std::function<TXMLConfigType()> document, const Clock& clock, TScheduler& scheduler,
    PromptService& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_document(std::move(document))
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_prompts(prompts)
    , m_zone(QTimeZone::systemTimeZone())
{
    setObjectName(QStringLiteral("WorkReportForm"));
    setWindowTitle(QStringLiteral("Work Report"));

    m_spanBox = new QComboBox(this);
    m_spanBox->setObjectName(QStringLiteral("SpanBox"));
    m_spanBox->addItems({ QStringLiteral("This week"), QStringLiteral("Last week"), QStringLiteral("This month"),
        QStringLiteral("Last month"), QStringLiteral("Chosen range") });
    const QDate today = LocalToday(m_clock);
    m_fromEdit = new QDateEdit(today, this);
    m_fromEdit->setObjectName(QStringLiteral("FromEdit"));
    m_toEdit = new QDateEdit(today, this);
    m_toEdit->setObjectName(QStringLiteral("ToEdit"));
    for (QDateEdit* edit : { m_fromEdit, m_toEdit }) {
        edit->setCalendarPopup(true);
        // The date edits stay disabled until the Chosen range row is picked.
        edit->setEnabled(false);
        connect(edit, &QDateEdit::dateChanged, this, &TReportWindow::RefreshIfShown);
    }
    connect(m_spanBox, &QComboBox::currentIndexChanged, this, [this](int row) {
        // Only the Chosen range row enables the date edits; changing rows refreshes at once if the
        // window is shown.
        m_fromEdit->setEnabled(row == ChosenRangeRow);
        m_toEdit->setEnabled(row == ChosenRangeRow);
        RefreshIfShown();
    });
    m_exportButton = new QPushButton(QStringLiteral("Export..."), this);
    m_exportButton->setObjectName(QStringLiteral("ExportButton"));
    connect(m_exportButton, &QPushButton::clicked, this, &TReportWindow::ChooseExport);

    auto* spanRow = new QHBoxLayout;
    spanRow->addWidget(new QLabel(QStringLiteral("Span:"), this));
    spanRow->addWidget(m_spanBox);
    spanRow->addWidget(m_fromEdit);
    spanRow->addWidget(new QLabel(QStringLiteral("to"), this));
    spanRow->addWidget(m_toEdit);
    spanRow->addStretch();
    spanRow->addWidget(m_exportButton);

    m_chart = new QChart;
    auto* chartView = new QChartView(m_chart, this); // owns the chart
    chartView->setObjectName(QStringLiteral("ReportChartView"));
    chartView->setMinimumHeight(220);

    m_totals = new QTableWidget(0, 2, this);
    m_totals->setObjectName(QStringLiteral("TotalsTable"));
    m_totals->setHorizontalHeaderLabels({ QStringLiteral("Project"), QStringLiteral("Hours") });
    m_totals->verticalHeader()->hide();
    m_totals->horizontalHeader()->setStretchLastSection(true);
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The proxy sorts by the model's SortRole, so columns sort by their underlying value instead
    // of their display text.
    m_sessionModel = new TSessionTableModel(this);
    m_sortedSessions = new QSortFilterProxyModel(this);
    m_sortedSessions->setSourceModel(m_sessionModel);
    m_sortedSessions->setSortRole(TSessionTableModel::SortRole);
    m_sessionsView = new QTableView(this);
    m_sessionsView->setObjectName(QStringLiteral("SessionsView"));
    m_sessionsView->setModel(m_sortedSessions);
    m_sessionsView->setSortingEnabled(true);
    // The table starts out sorted by start time, oldest first.
    m_sessionsView->sortByColumn(TSessionTableModel::StartColumn, Qt::AscendingOrder);
    m_sessionsView->verticalHeader()->hide();
    m_sessionsView->horizontalHeader()->setStretchLastSection(true);
    m_sessionsView->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* lower = new QSplitter(Qt::Horizontal, this);
    lower->addWidget(m_totals);
    lower->addWidget(m_sessionsView);
    lower->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(spanRow);
    layout->addWidget(chartView, 3);
    layout->addWidget(lower, 2);
    resize(820, 600);

    // The task may outlive the window (the scheduler keeps its tasks); it is idle then and checks anyway.
    m_task = m_scheduler.AddTask(
        QStringLiteral("RefreshWorkReport"), RefreshIntervalMs, true, [window = QPointer<TReportWindow>(this)] {
            if (window) {
                window->Refresh();
            }
        });
    // The task stays off until showEvent turns it on.
    m_scheduler.SetTaskActive(m_task, false);
}

TReportWindow::~TReportWindow()
{
    // The scheduler keeps the task after the window is gone, so it is switched off here.
    m_scheduler.SetTaskActive(m_task, false);
}

void TReportWindow::ShowReport()
{
    show();
    // This clears only the minimized flag, so a minimized window comes back without losing a
    // maximized state.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

TReportSpan TReportWindow::ChosenSpan() const
{
    const QDate today = LocalToday(m_clock);
    const Qt::DayOfWeek firstDay = QLocale().firstDayOfWeek();
    switch (m_spanBox->currentIndex()) {
    case LastWeekRow:
        return SpanOf(TSpanKind::LastWeek, today, firstDay);
    case ThisMonthRow:
        return SpanOf(TSpanKind::ThisMonth, today, firstDay);
    case LastMonthRow:
        return SpanOf(TSpanKind::LastMonth, today, firstDay);
    case ChosenRangeRow:
        // The chosen range is taken in either order; a from date after the to date is swapped.
        return { std::min(m_fromEdit->date(), m_toEdit->date()), std::max(m_fromEdit->date(), m_toEdit->date()) };
    default:
        // This branch covers This week and any row outside the named ones.
        return SpanOf(TSpanKind::ThisWeek, today, firstDay);
    }
}

void TReportWindow::Refresh()
{
    const TReportSpan span = ChosenSpan();
    // The document is read again on every refresh, so edits made elsewhere appear at the next run.
    std::vector<TWorkSessionRecord> sessions = ReadWorkSessions(m_document(), m_clock, m_zone);
    m_report = SplitByDay(sessions, span, m_zone);
    const std::vector<std::int64_t> starts = DayStartsMs(span, m_zone);
    // The first and last boundaries are the span's first instant and the end of its last day.
    // Sessions are kept whole here, as in the command-line export.
    std::erase_if(
        sessions, [&](const TWorkSessionRecord& session) { return !Overlaps(session, starts.front(), starts.back()); });
    std::stable_sort(sessions.begin(), sessions.end(),
        [](const TWorkSessionRecord& a, const TWorkSessionRecord& b) { return a.startMs < b.startMs; });
    // A copy is kept for export before the vector is moved into the table model.
    m_sessions = sessions;

    // The chart is filled before the totals, because FillTotals reads its bar sets.
    FillReportChart(*m_chart, m_report, QLocale());
    FillTotals();
    m_sessionModel->SetSessions(std::move(sessions), m_zone);
}

void TReportWindow::RefreshIfShown()
{
    // A hidden window is filled by the refresh task when it is shown again.
    if (isVisible()) {
        Refresh();
    }
}

void TReportWindow::FillTotals()
{
    // One row per project, plus the Total row.
    m_totals->setRowCount(static_cast<int>(m_report.projects.size()) + 1);
    int row = 0;
    const QList<QAbstractSeries*> series = m_chart->series();
    const auto* bars = series.isEmpty() ? nullptr : qobject_cast<const QStackedBarSeries*>(series.first());
    const auto put = [this, &row, bars](const QString& name, std::int64_t ms) {
        auto* title = new QTableWidgetItem(name);
        // Rows and bar sets both follow report.projects order, so row i takes set i's colour. The
        // Total row lies past the last set and gets none.
        if (bars && row < bars->count()) {
            title->setData(Qt::DecorationRole, bars->barSets().at(row)->color()); // the legend of the chart
        }
        m_totals->setItem(row, 0, title);
        auto* hours = new QTableWidgetItem(HoursMinutesText(ms));
        hours->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totals->setItem(row, 1, hours);
        ++row;
    };
    for (const auto& [project, ms] : m_report.projects) {
        put(project, ms);
    }
    put(QStringLiteral("Total"), m_report.totalMs);
}

bool TReportWindow::ExportTo(const QString& path, TExportFormat format)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any existing file in place.
    QSaveFile file(path);
    const TExportContext context { m_zone, TDateTime(m_clock.UtcNow()).UnixMs() };
    const bool written
        = file.open(QIODevice::WriteOnly) && WriteExport(format, m_sessions, context, file) && file.commit();
    if (!written) {
        m_prompts.Ask(QStringLiteral("Error"),
            QStringLiteral("The report could not be written to %1: %2").arg(path, file.errorString()),
            PromptService::Icon::Error, PromptService::Buttons::Ok);
    }
    return written;
}

void TReportWindow::ChooseExport()
{
    QFileDialog dialog(this, QStringLiteral("Export"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const TFormatFilter& row : FormatFilters) {
        filters.append(QString::fromLatin1(row.filter));
    }
    dialog.setNameFilters(filters);
    // A cancelled dialog, or one with no file selected, exports nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    // Two filters share *.json, so the selected filter text, not the file's extension, decides
    // between JSON and Timewarrior. A filter not found gives -1, which is clamped to the first
    // entry, CSV.
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    ExportTo(dialog.selectedFiles().constFirst(), FormatFilters[static_cast<std::size_t>(std::max(chosen, 0))].format);
}

void TReportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_scheduler.SetTaskActive(m_task, true); // runs at the next pass, then once a minute
}

void TReportWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden window stops refreshing until it is shown again.
    m_scheduler.SetTaskActive(m_task, false);
}
