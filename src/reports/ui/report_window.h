#pragma once

#include "config/config_record.h"
#include "reports/day_split.h"
#include "reports/export_formats.h"

#include <QTimeZone>
#include <QWidget>

#include <functional>
#include <vector>

class Clock;
class PromptService;
class QChart;
class QComboBox;
class QDateEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;
class TScheduler;
class TSessionTableModel;

// The "Work Report" window: a span of local dates, the hours per day and project as a stacked bar chart, the
// totals and the sessions of the span, and their export. A normal window over the main window, modal to nothing.
// While it is shown it is refreshed once a minute by a task of the scheduler, so running timers count up to now;
// while it is hidden that task is idle.
class TReportWindow : public QWidget
{
    Q_OBJECT

public:
    // The span chooser's rows, in order.
    enum SpanRow
    {
        ThisWeekRow,
        LastWeekRow,
        ThisMonthRow,
        LastMonthRow,
        ChosenRangeRow
    };
    static constexpr std::int64_t RefreshIntervalMs = 60 * 1000;

    TReportWindow(std::function<TXMLConfigType()> document, const Clock& clock, TScheduler& scheduler,
        PromptService& prompts, QWidget* parent = nullptr);
    ~TReportWindow() override;

    // The menu's action: shows the window, or brings it to the front.
    void ShowReport();
    // Reads the document again and shows the chosen span.
    void Refresh();
    // The span the chooser stands on, on the clock's local date.
    TReportSpan ChosenSpan() const;
    // Writes the shown sessions to path; a failure shows the "Error" box. Returns whether all was written.
    bool ExportTo(const QString& path, TExportFormat format);

    const TReport& Report() const { return m_report; }
    const std::vector<TWorkSessionRecord>& Sessions() const { return m_sessions; }
    int RefreshTask() const { return m_task; }
    QComboBox* SpanBox() const { return m_spanBox; }
    QDateEdit* FromEdit() const { return m_fromEdit; }
    QDateEdit* ToEdit() const { return m_toEdit; }
    QChart* Chart() const { return m_chart; }
    QTableWidget* TotalsTable() const { return m_totals; }
    QTableView* SessionsView() const { return m_sessionsView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ChooseExport();
    void RefreshIfShown();
    void FillTotals();

    std::function<TXMLConfigType()> m_document;
    const Clock& m_clock;
    TScheduler& m_scheduler;
    PromptService& m_prompts;
    QTimeZone m_zone;
    int m_task = -1;
    TReport m_report;
    std::vector<TWorkSessionRecord> m_sessions; // those overlapping the span, oldest first

    QComboBox* m_spanBox = nullptr;
    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
    QChart* m_chart = nullptr;
    QTableWidget* m_totals = nullptr;
    TSessionTableModel* m_sessionModel = nullptr;
    QSortFilterProxyModel* m_sortedSessions = nullptr;
    QTableView* m_sessionsView = nullptr;
    QPushButton* m_exportButton = nullptr;
};
