#pragma once

#include "reports/work_sessions.h"

#include <QAbstractTableModel>
#include <QTimeZone>

#include <vector>

// The sessions of a report as a table: project, start, end, length. Each cell also gives its value under SortRole
// (the title, or milliseconds), so that a proxy sorts times and lengths by value.
class TSessionTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ProjectColumn,
        StartColumn,
        EndColumn,
        LengthColumn,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;

    explicit TSessionTableModel(QObject* parent = nullptr);

    void SetSessions(std::vector<TWorkSessionRecord> sessions, const QTimeZone& zone);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TWorkSessionRecord> m_sessions;
    QTimeZone m_zone;
};

// Hours and minutes of milliseconds, rounded down to the minute: "7:05", "123:00".
QString HoursMinutesText(std::int64_t ms);
