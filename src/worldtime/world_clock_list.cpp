/*
 * Keeps a table model of the document's clocks. Fill rebuilds one row per clock, with its caption
 * and an empty time cell. Refresh fills the time column for a UTC instant, and SelectedClock
 * formats the detail box for one row. Both look up each row's zone on every use through ClockZone,
 * from the key name that the row's stored clock reports. Until Fill has run there are no rows to
 * refresh.
 */
#include "worldtime/world_clock_list.h"

#include "moment/date_time.h"
#include "timetext/time_of_day_text.h"
#include "worldtime/registry_time_zones.h"

#include <QHash>

#include <algorithm>

namespace {

// The fixed form of the detail box, whatever the regional setting.
const QString DetailTimeFormat = QStringLiteral("HH:mm:ss");

} // namespace

TWorldClockList::TWorldClockList(const TRegistryTimeZones& zones, std::function<TXMLWorldTimeType()> worldTime,
    const QLocale& locale, QObject* parent)
    : QAbstractTableModel(parent)
    , m_zones(zones)
    , m_worldTime(std::move(worldTime))
    , m_locale(locale)
    , m_timeFormat(TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)))
{ }

int TWorldClockList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TWorldClockList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TWorldClockList::data(const QModelIndex& index, int role) const
{
    // Only display text is served; invalid indexes and rows past the end give an empty variant.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) {
        return {};
    }
    const TRow& row = m_rows[static_cast<std::size_t>(index.row())];
    // Any column other than the caption column shows the time text.
    return index.column() == CaptionColumn ? row.caption : row.time;
}

QVariant TWorldClockList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return section == CaptionColumn ? QStringLiteral("City/Person") : QStringLiteral("Time");
}

void TWorldClockList::Fill()
{
    beginResetModel();
    m_rows.clear();
    // m_worldTime is called once per Fill. Captions are copied now, so a later change to a caption
    // shows only after the next Fill.
    for (const TXMLClockType& clock : m_worldTime()) {
        m_rows.push_back({ clock, clock.Caption(), {} });
    }
    endResetModel();
}

TXMLClockType TWorldClockList::ClockOf(int row) const
{
    return m_rows[static_cast<std::size_t>(row)].clock;
}

QString TWorldClockList::Caption(int row) const
{
    return m_rows[static_cast<std::size_t>(row)].caption;
}

const TRegistryTimeZone* TWorldClockList::ClockZone(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    const QString keyName = ClockOf(row).TimeZone();
    // An empty key name is a clock without a zone, and the lookup is skipped.
    return keyName.isEmpty() ? nullptr : m_zones.FindZoneByKeyName(keyName);
}

void TWorldClockList::Refresh(double utc)
{
    // Clocks in the same zone show the same text: each distinct local time is formatted once.
    QHash<qint64, QString> texts;
    // firstChanged starts past the end and lastChanged below zero, so one signal covers the span
    // from the first to the last changed row. If rows 2 and 5 change, one dataChanged covers time
    // cells 2 to 5; with no change nothing is emitted.
    int firstChanged = rowCount();
    int lastChanged = -1;
    for (int i = 0; i < rowCount(); ++i) {
        const TRegistryTimeZone* zone = ClockZone(i);
        if (!zone) {
            continue;
        }
        const double local = UTCToZoneTime(*zone, utc);
        // The key is the local wall time in milliseconds, so clocks whose zones show the same
        // local time share one formatted text.
        const qint64 key = TDateTime(local).WallMs();
        auto text = texts.constFind(key);
        if (text == texts.cend()) {
            text = texts.insert(key, TimeOfDayText(local, m_timeFormat, m_locale));
        }
        TRow& row = m_rows[static_cast<std::size_t>(i)];
        // Only a different text counts as a change, so a refresh that leaves a cell's text as it
        // was does not widen the signalled span.
        if (row.time != *text) {
            row.time = *text;
            firstChanged = std::min(firstChanged, i);
            lastChanged = i;
        }
    }
    if (lastChanged >= 0) {
        Q_EMIT dataChanged(index(firstChanged, TimeColumn), index(lastChanged, TimeColumn), { Qt::DisplayRole });
    }
}

TSelectedClockTexts TWorldClockList::SelectedClock(int row, double utc) const
{
    const TRegistryTimeZone* zone = ClockZone(row);
    if (!zone) {
        return {};
    }
    // The detail box always uses the fixed 24-hour format and the C locale, whatever m_locale is.
    return { TimeOfDayText(UTCToZoneTime(*zone, utc), DetailTimeFormat, QLocale::c()), Caption(row),
        ZoneName(zone->ZoneInfo().StandardName) };
}

void TWorldClockList::DeleteClockOf(const TXMLClockType& clock)
{
    // The document is changed first, even when the list has no row for the clock. The row is found
    // by comparing stored clocks, not captions, so two clocks with one caption are not confused.
    m_worldTime().Remove(clock);
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&clock](const TRow& r) { return r.clock == clock; });
    if (row == m_rows.end()) {
        return;
    }
    const int index = static_cast<int>(row - m_rows.begin());
    beginRemoveRows({}, index, index);
    m_rows.erase(row);
    endRemoveRows();
}
