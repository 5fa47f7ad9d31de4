#pragma once

#include "config/world_time_records.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <functional>
#include <vector>

class TRegistryTimeZone;
class TRegistryTimeZones;

// What the detail box shows for the selected clock; all empty when the clock has no zone.
struct TSelectedClockTexts
{
    QString time; // "hh:mm:ss", 24-hour
    QString caption;
    QString zone; // the zone's standard-time name, also during daylight time

    friend bool operator==(const TSelectedClockTexts&, const TSelectedClockTexts&) = default;
};

// The world clock list: one row per Clock of the document, in document order, with the columns "City/Person"
// and "Time". Each row is tied to the clock it was built from, so clocks that share a caption stay apart. The
// clock's zone is read from the document afresh on every use.
class TWorldClockList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        CaptionColumn,
        TimeColumn,
        ColumnCount
    };

    // worldTime: the document's WorldTime collection, asked afresh on every rebuild. The locale gives the time
    // format of the "Time" column (its long format without the zone).
    TWorldClockList(const TRegistryTimeZones& zones, std::function<TXMLWorldTimeType()> worldTime,
        const QLocale& locale, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rebuilds the rows from the document, every time cell empty.
    void Fill();

    // The clock a row was built from; the caller keeps 0 <= row < rowCount().
    TXMLClockType ClockOf(int row) const;
    // The row's text: the clock's caption when the row was built.
    QString Caption(int row) const;
    // The zone of a row's clock, or nullptr (no such row, an empty or unknown key name).
    const TRegistryTimeZone* ClockZone(int row) const;

    // Rewrites every time cell for the UTC date-time; rows without a zone keep their cell.
    void Refresh(double utc);
    // The detail box's texts for a row at the UTC date-time.
    TSelectedClockTexts SelectedClock(int row, double utc) const;

    // Removes a clock from the document and its row, if it still has one, from the list.
    void DeleteClockOf(const TXMLClockType& clock);

    const QString& TimeFormat() const { return m_timeFormat; }

private:
    struct TRow
    {
        TXMLClockType clock;
        QString caption;
        QString time;
    };

    const TRegistryTimeZones& m_zones;
    std::function<TXMLWorldTimeType()> m_worldTime;
    QLocale m_locale;
    QString m_timeFormat;
    std::vector<TRow> m_rows;
};
