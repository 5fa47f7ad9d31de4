/*
 * Holds the sessions and the zone to show them in, and serves them to views as four columns: text
 * formatted in that zone for display, and raw values under SortRole so a proxy orders times and
 * lengths by number. SetSessions replaces both inside one model reset, so attached views and
 * proxies drop their old rows before they read the new ones.
 */
#include "reports/ui/session_table_model.h"

#include <QDateTime>

TSessionTableModel::TSessionTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void TSessionTableModel::SetSessions(std::vector<TWorkSessionRecord> sessions, const QTimeZone& zone)
{
    // A reset rather than row signals: a new zone changes every time cell, so no old row stays
    // valid.
    beginResetModel();
    m_sessions = std::move(sessions);
    m_zone = zone;
    endResetModel();
}

int TSessionTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sessions.size());
}

int TSessionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSessionTableModel::data(const QModelIndex& index, int role) const
{
    // An index whose row lies past the current sessions gets an empty variant.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TWorkSessionRecord& session = m_sessions[static_cast<std::size_t>(index.row())];
    const auto timeText = [this](std::int64_t ms) {
        return QDateTime::fromMSecsSinceEpoch(ms, m_zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    // For a running session endMs is the read's now, so its length keeps growing from one refresh
    // to the next.
    const std::int64_t lengthMs = session.endMs - session.startMs;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ProjectColumn:
            return session.project;
        case StartColumn:
            return timeText(session.startMs);
        case EndColumn:
            // Only the text says "running"; the sort value below stays endMs, so running sessions
            // sort among the others by their end.
            return session.running ? QStringLiteral("running") : timeText(session.endMs);
        case LengthColumn:
            return HoursMinutesText(lengthMs);
        default:
            return {};
        }
    }
    if (role == SortRole) {
        switch (index.column()) {
        case ProjectColumn:
            return session.project;
        case StartColumn:
            // Sent as qint64, so the proxy compares numbers, not the formatted text.
            return QVariant::fromValue<qint64>(session.startMs);
        case EndColumn:
            return QVariant::fromValue<qint64>(session.endMs);
        case LengthColumn:
            return QVariant::fromValue<qint64>(lengthMs);
        default:
            return {};
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == LengthColumn) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant TSessionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles keep the base class's default.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case ProjectColumn:
        return QStringLiteral("Project");
    case StartColumn:
        return QStringLiteral("Start");
    case EndColumn:
        return QStringLiteral("End");
    case LengthColumn:
        return QStringLiteral("Length");
    default:
        return {};
    }
}

QString HoursMinutesText(std::int64_t ms)
{
    // Integer division drops the partial minute: 7 h 5 min 59 s is 25,559,000 ms, which is 425
    // minutes, shown as "7:05".
    const std::int64_t minutes = ms / 60000;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
