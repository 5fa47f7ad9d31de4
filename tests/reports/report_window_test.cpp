/*
 * Tests the report window built over a fixed week of sessions. The window reads the configuration
 * through a callback and refreshes through the fake scheduler, so each test can check four things
 * against the computed TReport: the stacked chart and its day axis, the totals table, the span
 * chooser and sortable session table, and the refresh and export paths. Each test shows the window
 * with Open() before looking at it, except the refresh test, which sets visibility itself.
 */
#include "report_test_data.h"
#include "support/fake_clock.h"
#include "support/fake_prompt_service.h"
#include "support/test_application.h"

#include "app/scheduler.h"
#include "config/config_document.h"
#include "reports/ui/report_chart.h"
#include "reports/ui/report_window.h"
#include "reports/ui/session_table_model.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QLegend>
#include <QStackedBarSeries>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>

// The report window over a week of Berlin sessions (23 to 29 March 2026, whose Sunday has 23 hours), offscreen.
namespace {

// Builds one session element whose Started and Finished are the local wall-clock times as day
// counts from LocalDays, printed with ten decimals; 1e-10 day is under 9 microseconds, far finer
// than the second the report needs.
QByteArray ASession(const char* start, const char* end)
{
    return "<ASession><Started>" + QByteArray::number(LocalDays(start), 'f', 10) + "</Started><Finished>"
        + QByteArray::number(LocalDays(end), 'f', 10) + "</Finished></ASession>";
}

// Builds one project with status, worked time and current time all zero, so only its listed
// sessions count.
QByteArray Project(const QByteArray& title, const QByteArray& sessions)
{
    return "<Project><Title>" + title + "</Title><Kind>0</Kind><Status>0</Status><TimeWorked>0</TimeWorked>"
        + "<TimeNow>0</TimeNow><WorkSessions>" + sessions + "</WorkSessions></Project>";
}

const QByteArray Week = "<Config><WorkTime>"
    + Project("Alpha",
        ASession("2026-03-23T09:00:00", "2026-03-23T12:00:00") + ASession("2026-03-24T23:00:00", "2026-03-25T01:30:00")
            + ASession("2026-03-28T08:00:00", "2026-03-28T18:30:00"))
    + Project("Beta",
        ASession("2026-03-25T14:00:00", "2026-03-25T15:15:00") + ASession("2026-03-29T10:00:00", "2026-03-29T11:00:00"))
    + "</WorkTime></Config>";

struct ReportWindow : testing::Test
{
    static void SetUpTestSuite()
    {
        // The window reports in the system's zone: Berlin, whatever zone the machine runs in.
        qputenv("TZ", "Europe/Berlin");
        // tzset makes the C library pick up the new TZ before the application is created.
        tzset();
        EnsureApplication<QApplication>();
    }

    ReportWindow()
    {
        clock.local = LocalDays("2026-03-27T12:00:00"); // a Friday
        // Berlin is UTC+1 on 27 March, before the switch on the 29th, so the UTC reading is one
        // hour behind the local one.
        clock.utc = LocalDays("2026-03-27T11:00:00");
    }

    // Members are built in declaration order, so the document, clock, prompts and scheduler exist
    // before the window that is handed them.
    std::unique_ptr<TConfigDocument> document = TConfigDocument::FromBytes(Week);
    int reads = 0;
    FakeClock clock;
    FakePromptService prompts;
    TScheduler scheduler { clock };
    // Every call of this reader counts one read of the document; the refresh test checks how often
    // the window reads.
    TReportWindow window { [this] {
                              ++reads;
                              return document->Root();
                          },
        clock, scheduler, prompts };

    void Open()
    {
        window.show();
        // One scheduler pass runs what showing the window queued before any test looks.
        scheduler.Pass();
    }
};

// Copies a bar set's values in category order, Monday first, for whole-vector comparison.
std::vector<qreal> Values(const QBarSet& set)
{
    std::vector<qreal> values;
    for (int i = 0; i < set.count(); ++i) {
        values.push_back(set.at(i));
    }
    return values;
}

TEST_F(ReportWindow, ChartHoldsTheHoursOfEachDayByProject)
{
    Open();
    const QList<QAbstractSeries*> series = window.Chart()->series();
    ASSERT_EQ(series.size(), 1);
    const auto* stacked = qobject_cast<QStackedBarSeries*>(series[0]);
    ASSERT_NE(stacked, nullptr);
    ASSERT_EQ(stacked->count(), 2);
    EXPECT_EQ(stacked->barSets()[0]->label(), QStringLiteral("Alpha"));
    // Alpha's Tuesday 1 and Wednesday 1.5 are the halves of its session across midnight; Wednesday
    // is also the only day both projects share.
    EXPECT_EQ(Values(*stacked->barSets()[0]), (std::vector<qreal> { 3, 1, 1.5, 0, 0, 10.5, 0 }));
    EXPECT_EQ(Values(*stacked->barSets()[1]), (std::vector<qreal> { 0, 0, 1.25, 0, 0, 0, 1 }));
    // The same as the report, day by day.
    const TReport& report = window.Report();
    for (std::size_t day = 0; day < report.days.size(); ++day) {
        qreal shown = 0;
        for (const QBarSet* set : stacked->barSets()) {
            shown += set->at(static_cast<int>(day));
        }
        // A day's stacked heights must add up to the report's total for that day in hours,
        // 3,600,000 ms each.
        EXPECT_DOUBLE_EQ(shown, static_cast<double>(report.days[day].totalMs) / 3600000.0) << day;
    }
    auto* days = qobject_cast<QBarCategoryAxis*>(window.Chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->categories().first(), QStringLiteral("Mon 23"));
    // The last day is the Sunday clocks go forward, so its label says it lasts 23 hours.
    EXPECT_EQ(days->categories().last(), QStringLiteral("Sun 29 (23 h)"));
}

TEST_F(ReportWindow, TotalsShownAreTheReportsTotals)
{
    Open();
    const QTableWidget& totals = *window.TotalsTable();
    ASSERT_EQ(totals.rowCount(), 3);
    const std::pair<const char*, const char*> expected[]
        = { { "Alpha", "16:00" }, { "Beta", "2:15" }, { "Total", "18:15" } };
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(totals.item(row, 0)->text(), QString::fromLatin1(expected[row].first));
        EXPECT_EQ(totals.item(row, 1)->text(), QString::fromLatin1(expected[row].second));
    }
    // 18 h 15 min is 65,700,000 ms.
    EXPECT_EQ(window.Report().totalMs, (18 * 60 + 15) * 60000);
    // The table is the chart's legend, in plain text.
    EXPECT_FALSE(window.Chart()->legend()->isVisible());
    const auto* stacked = qobject_cast<QStackedBarSeries*>(window.Chart()->series().value(0));
    ASSERT_NE(stacked, nullptr);
    // Row 1 is Beta, and its icon has the colour of Beta's bar set.
    EXPECT_EQ(totals.item(1, 0)->data(Qt::DecorationRole).value<QColor>(), stacked->barSets()[1]->color());
}

TEST(DayCategory, SaysWhenADayIsNot24HoursLong)
{
    const struct
    {
        QDate date;
        std::int64_t hours;
        const char* text;
    } rows[] = {
        { QDate(2026, 3, 29), 23, "Sun 29 (23 h)" },
        { QDate(2026, 3, 30), 24, "Mon 30" },
        { QDate(2026, 10, 25), 25, "Sun 25 (25 h)" },
    };
    for (const auto& row : rows) {
        TReportDay day;
        day.date = row.date;
        // Only the day's length decides the suffix: 24 hours gives the plain label, 23 or 25 hours
        // appends the count.
        day.lengthMs = row.hours * 3600000;
        EXPECT_EQ(DayCategory(day, QLocale::c()), QString::fromLatin1(row.text));
    }
}

struct TSpanCase
{
    const char* name;
    int row;
    QDate first;
    QDate last;
};

TEST_F(ReportWindow, SpanChooserGivesItsDates)
{
    Open();
    window.FromEdit()->setDate(QDate(2026, 3, 12));
    // The end date is set before the start date so the chosen-range row must order them.
    window.ToEdit()->setDate(QDate(2026, 3, 10));
    const TSpanCase rows[] = {
        { "ThisWeekFromMonday", TReportWindow::ThisWeekRow, QDate(2026, 3, 23), QDate(2026, 3, 29) },
        { "LastWeek", TReportWindow::LastWeekRow, QDate(2026, 3, 16), QDate(2026, 3, 22) },
        { "ThisMonth", TReportWindow::ThisMonthRow, QDate(2026, 3, 1), QDate(2026, 3, 31) },
        { "LastMonthIsFebruary", TReportWindow::LastMonthRow, QDate(2026, 2, 1), QDate(2026, 2, 28) },
        { "ChosenRangeInEitherOrder", TReportWindow::ChosenRangeRow, QDate(2026, 3, 10), QDate(2026, 3, 12) },
    };
    for (const TSpanCase& row : rows) {
        window.SpanBox()->setCurrentIndex(row.row);
        EXPECT_EQ(window.ChosenSpan(), (TReportSpan { row.first, row.last })) << row.name;
        EXPECT_EQ(window.Report().span, (TReportSpan { row.first, row.last })) << row.name;
        // The date edits are enabled only while the chosen-range row is selected.
        EXPECT_EQ(window.FromEdit()->isEnabled(), row.row == TReportWindow::ChosenRangeRow) << row.name;
    }
}

TEST_F(ReportWindow, SessionsSortByLengthAsNumbers)
{
    Open();
    QTableView& view = *window.SessionsView();
    view.sortByColumn(TSessionTableModel::LengthColumn, Qt::AscendingOrder);
    QStringList lengths;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        lengths.append(view.model()->index(row, TSessionTableModel::LengthColumn).data().toString());
    }
    // Sorting the text would put "10:30" before "1:00", since '0' sorts before ':'; the order
    // shown needs the lengths compared as durations.
    EXPECT_EQ(lengths, (QStringList { "1:00", "1:15", "2:30", "3:00", "10:30" }));
}

struct TRefreshCase
{
    const char* name;
    bool shown;
    int readsAfterTwoMinutes; // reads of the document after the first pass
};

TEST_F(ReportWindow, RefreshesOnceAMinuteOnlyWhileShown)
{
    const TRefreshCase rows[] = {
        { "Shown", true, 2 },
        { "Hidden", false, 0 },
    };
    for (const TRefreshCase& row : rows) {
        window.setVisible(row.shown);
        scheduler.Pass();
        // Reads are counted only after the pass that follows the visibility change, so its own
        // read does not count.
        reads = 0;
        for (int step = 0; step < 4; ++step) {
            // Four 30-second steps make two minutes, which is two refreshes while shown and none
            // while hidden.
            clock.Advance(30000);
            scheduler.Pass();
        }
        EXPECT_EQ(reads, row.readsAfterTwoMinutes) << row.name;
    }
}

TEST_F(ReportWindow, FailedExportShowsTheErrorBox)
{
    Open();
    QTemporaryDir dir;
    // The file sits in a subdirectory that does not exist, so writing fails and one error box is
    // shown.
    EXPECT_FALSE(window.ExportTo(dir.filePath(QStringLiteral("missing/report.csv")), TExportFormat::Csv));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));

    const QString path = dir.filePath(QStringLiteral("report.csv"));
    ASSERT_TRUE(window.ExportTo(path, TExportFormat::Csv));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A successful export writes exactly what ExportBytes makes from the window's sessions in the
    // system zone at the clock's UTC time.
    EXPECT_EQ(written.readAll(),
        ExportBytes(TExportFormat::Csv, window.Sessions(),
            TExportContext { QTimeZone::systemTimeZone(), TDateTime(clock.UtcNow()).UnixMs() }));
    EXPECT_EQ(window.Sessions().size(), 5u);
}

} // namespace
