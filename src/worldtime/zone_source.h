#pragma once

#include "worldtime/year_rule.h"
#include "worldtime/year_span.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// One value of a zone's subkey as its source holds it: absent, text, or raw bytes.
class TZoneValue
{
public:
    TZoneValue() = default; // absent
    static TZoneValue Absent() { return {}; }
    static TZoneValue Text(QString text) { return TZoneValue(Kind::Text, std::move(text), {}); }
    static TZoneValue Bytes(QByteArray bytes) { return TZoneValue(Kind::Bytes, {}, std::move(bytes)); }

    bool IsAbsent() const { return m_kind == Kind::Absent; }
    bool IsText() const { return m_kind == Kind::Text; }
    bool IsBytes() const { return m_kind == Kind::Bytes; }
    const QString& AsText() const { return m_text; }
    const QByteArray& AsBytes() const { return m_bytes; }

private:
    enum class Kind
    {
        Absent,
        Text,
        Bytes
    };

    TZoneValue(Kind kind, QString text, QByteArray bytes)
        : m_kind(kind)
        , m_text(std::move(text))
        , m_bytes(std::move(bytes))
    { }

    Kind m_kind = Kind::Absent;
    QString m_text;
    QByteArray m_bytes;
};

// One subkey of the zone table: its name, the values "Display", "Std", "Dlt" and "TZI", and, where the source
// compared the zone with a tz database, the rules for single years and the years it checked.
struct TZoneSubkey
{
    QString Name;
    TZoneValue Display;
    TZoneValue Std;
    TZoneValue Dlt;
    TZoneValue Tzi;
    std::vector<TYearRule> YearRules;
    std::vector<int> InexactYears;
    TYearSpan CheckedYears;
};

// Where the zone table comes from. Yields every subkey that could be opened, in enumeration order; yields
// nothing when the table itself cannot be read.
class TZoneSource
{
public:
    virtual ~TZoneSource() = default;
    virtual std::vector<TZoneSubkey> Subkeys() const = 0;
    // The first subkey of that name, as Subkeys() yields it; nullopt when none has it. A source that can read one
    // zone alone overrides it.
    virtual std::optional<TZoneSubkey> Subkey(const QString& name) const
    {
        for (TZoneSubkey& subkey : Subkeys()) {
            if (subkey.Name == name) {
                return std::move(subkey);
            }
        }
        return std::nullopt;
    }
};
