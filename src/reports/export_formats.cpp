/*
 * Renders work sessions as CSV, JSON, Timewarrior JSON or an iCalendar file. ExportBytes picks the
 * renderer. CSV and JSON write local times with offsets through TZoneOffsets, while Timewarrior
 * and iCalendar write UTC in the basic form. Text fields pass through quoting made for each
 * format: CsvField, JsonString, or the iCalendar helpers EscapedIcsText and FoldedIcsLine.
 * WriteExport and RunExport both build the whole byte array before anything is written.
 */
#include "reports/export_formats.h"

#include "moment/date_time.h"
#include "reports/ics_text.h"
#include "reports/zone_offsets.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <cstdio>

namespace {

// Julian day of 1 January 1970.
constexpr qint64 UnixEpochJulianDay = 2440588;

// C++ division truncates toward zero, so the quotient is lowered by one when the remainder is
// nonzero and the signs differ. For example, -1 / 1000 gives -1 here instead of 0.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

QByteArray CsvField(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    // A field is quoted only when it holds a comma, a quote, CR or LF; inner quotes are doubled,
    // so a"b becomes "a""b".
    if (utf8.contains(',') || utf8.contains('"') || utf8.contains('\r') || utf8.contains('\n')) {
        utf8.replace("\"", "\"\"");
        return '"' + utf8 + '"';
    }
    return utf8;
}

QByteArray JsonString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray quoted;
    quoted.reserve(utf8.size() + 2);
    quoted.append('"');
    // The loop walks UTF-8 bytes. Bytes of multibyte characters are at least 0x80, so they fall to
    // the default and are copied unchanged.
    for (const char c : utf8) {
        switch (c) {
        case '"':
            quoted.append("\\\"");
            break;
        case '\\':
            quoted.append("\\\\");
            break;
        case '\n':
            quoted.append("\\n");
            break;
        case '\r':
            quoted.append("\\r");
            break;
        case '\t':
            quoted.append("\\t");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                quoted.append(escape);
            } else {
                quoted.append(c);
            }
        }
    }
    quoted.append('"');
    return quoted;
}

// The same session always gets the same identifier, whatever else the export holds.
QByteArray EventUid(const TWorkSessionRecord& session)
{
    // The newline separates the two parts, so project "a1" starting at 2 ms hashes differently
    // from project "a" starting at 12 ms. Changing either the project or the start changes the
    // UID.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(session.project.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(QByteArray::number(static_cast<qint64>(session.startMs)));
    return hash.result().toHex() + "@zentrova";
}

QByteArray Csv(const std::vector<TWorkSessionRecord>& sessions, const TExportContext& context)
{
    TZoneOffsets offsets(context.zone);
    // Lines end in CRLF, header included.
    QByteArray out("project,start,end,seconds\r\n");
    out.reserve(static_cast<qsizetype>(sessions.size()) * 80 + out.size());
    for (const TWorkSessionRecord& session : sessions) {
        out += CsvField(session.project) + ',' + offsets.IsoText(session.startMs) + ',' + offsets.IsoText(session.endMs)
            + ',' + QByteArray::number(SessionSecondsOf(session)) + "\r\n";
    }
    return out;
}

QByteArray Json(const std::vector<TWorkSessionRecord>& sessions, const TExportContext& context)
{
    TZoneOffsets offsets(context.zone);
    QByteArray out("[");
    out.reserve(static_cast<qsizetype>(sessions.size()) * 100 + 4);
    bool first = true;
    for (const TWorkSessionRecord& session : sessions) {
        // The first object is preceded by a bare newline and each later one by a comma and
        // newline. With no sessions the output is "[\n]\n".
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"project\":" + JsonString(session.project) + ",\"start\":\"" + offsets.IsoText(session.startMs)
            + "\",\"end\":\"" + offsets.IsoText(session.endMs)
            + "\",\"seconds\":" + QByteArray::number(SessionSecondsOf(session)) + '}';
    }
    out += "\n]\n";
    return out;
}

// A running session is written without its end: Timewarrior takes it as the interval being tracked.
QByteArray Timewarrior(const std::vector<TWorkSessionRecord>& sessions)
{
    QByteArray out("[");
    out.reserve(static_cast<qsizetype>(sessions.size()) * 80 + 4);
    bool first = true;
    for (const TWorkSessionRecord& session : sessions) {
        out += first ? "\n" : ",\n";
        first = false;
        // Times are written in UTC; the project is the interval's only tag.
        out += "{\"start\":\"" + UtcBasicText(session.startMs) + '"';
        if (!session.running) {
            out += ",\"end\":\"" + UtcBasicText(session.endMs) + '"';
        }
        out += ",\"tags\":[" + JsonString(session.project) + "]}";
    }
    out += "\n]\n";
    return out;
}

QByteArray Ics(const std::vector<TWorkSessionRecord>& sessions, const TExportContext& context)
{
    QByteArray out("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Zentrova//Work sessions//EN\r\n");
    out.reserve(static_cast<qsizetype>(sessions.size()) * 200 + 100);
    // One DTSTAMP, the instant of the export, is shared by every event.
    const QByteArray stamp = "DTSTAMP:" + UtcBasicText(context.stampMs) + "\r\n";
    for (const TWorkSessionRecord& session : sessions) {
        out += "BEGIN:VEVENT\r\n";
        // The UID line is folded in the same way as the SUMMARY line.
        out += FoldedIcsLine("UID:" + EventUid(session));
        out += stamp;
        out += "DTSTART:" + UtcBasicText(session.startMs) + "\r\n";
        // an event without DTEND takes no time, which RFC 5545 wants for an empty session
        if (session.endMs > session.startMs) {
            // A session that ends at or before its start gets no DTEND.
            out += "DTEND:" + UtcBasicText(session.endMs) + "\r\n";
        }
        // The project is escaped before the whole line is folded, so the fold counts the octets of
        // the escaped text.
        out += FoldedIcsLine("SUMMARY:" + EscapedIcsText(session.project));
        out += "END:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

} // namespace

std::optional<TExportFormat> ExportFormatNamed(QStringView name)
{
    if (name == u"csv") {
        return TExportFormat::Csv;
    }
    if (name == u"ics") {
        return TExportFormat::Ics;
    }
    if (name == u"json") {
        return TExportFormat::Json;
    }
    if (name == u"timewarrior") {
        return TExportFormat::Timewarrior;
    }
    return std::nullopt;
}

QByteArray LocalIsoText(std::int64_t ms, const QTimeZone& zone)
{
    return TZoneOffsets(zone).IsoText(ms);
}

QByteArray UtcBasicText(std::int64_t ms)
{
    const std::int64_t day = FloorDiv(ms, MsPerDay);
    // FloorDiv keeps the remainder nonnegative. For example, -1000 ms gives day -1 and second
    // 86399, which is 19691231T235959Z.
    const std::int64_t second = (ms - day * MsPerDay) / MsPerSecond; // 0..86399
    const QDate date = QDate::fromJulianDay(UnixEpochJulianDay + day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", date.year(), date.month(), date.day(),
        static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return QByteArray(text);
}

std::int64_t SessionSecondsOf(const TWorkSessionRecord& session)
{
    // Half a second is added before the floor, so halves round up: 1499 ms gives 1 second, 1500 ms
    // gives 2, and -500 ms gives 0.
    return FloorDiv(session.endMs - session.startMs + MsPerSecond / 2, MsPerSecond);
}

QByteArray ExportBytes(
    TExportFormat format, const std::vector<TWorkSessionRecord>& sessions, const TExportContext& context)
{
    switch (format) {
    case TExportFormat::Csv:
        return Csv(sessions, context);
    case TExportFormat::Ics:
        return Ics(sessions, context);
    case TExportFormat::Json:
        return Json(sessions, context);
    case TExportFormat::Timewarrior:
        return Timewarrior(sessions);
    }
    // Reached only for a value outside the enumerators; the result is then empty.
    return {};
}

bool WriteExport(TExportFormat format, const std::vector<TWorkSessionRecord>& sessions, const TExportContext& context,
    QIODevice& device)
{
    const QByteArray bytes = ExportBytes(format, sessions, context);
    // A partial write, or -1 on failure, makes this false.
    return device.write(bytes) == bytes.size();
}
