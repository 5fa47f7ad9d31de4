/*
 * Turns the text of the Windows zone table into rows. ParseWindowsZoneList skips the first line as
 * the header, splits each later line with a small quote-aware splitter, and keeps only lines with
 * exactly five fields. LoadWindowsZoneList reads a whole file as UTF-8 and hands the text to the
 * parser.
 */
#include "worldtime/windows_zone_list.h"

#include <QFile>
#include <QStringList>

const QString ShippedWindowsZoneList = QStringLiteral(":/worldtime/WindowsZones.csv");

namespace {

constexpr int FieldCount = 5;

QStringList SplitFields(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes, two quote marks give one quote character, and the second one is consumed
        // so it does not close the field: "a""b" yields a"b.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            field += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields.push_back(std::exchange(field, {}));
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is pushed here. An empty line therefore gives
    // one empty field and fails the count check.
    fields.push_back(field);
    return fields;
}

} // namespace

std::vector<TWindowsZoneRow> ParseWindowsZoneList(const QString& text)
{
    std::vector<TWindowsZoneRow> rows;
    const auto lines = QStringView(text).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Lines that end in CRLF lose the carriage return, so the last field does not carry it.
        const QStringView line = lines[i].endsWith(u'\r') ? lines[i].chopped(1) : lines[i];
        const QStringList fields = SplitFields(line);
        if (fields.size() == FieldCount) {
            rows.push_back({ fields[0], fields[1], fields[2], fields[3], fields[4] });
        }
    }
    return rows;
}

std::optional<std::vector<TWindowsZoneRow>> LoadWindowsZoneList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return ParseWindowsZoneList(QString::fromUtf8(file.readAll()));
}
