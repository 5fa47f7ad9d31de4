/*
 * Runs the command-line export. It checks the format and the dates, loads the document, keeps the
 * sessions that overlap the local dates, and writes them in the chosen format. Any error before
 * writing puts one line on err and returns 2 without touching out; a failed write returns 1. The
 * date bounds become UTC instants the same way DayStartsMs makes them, so the export picks the
 * sessions that a report over the same dates would show.
 */
#include "reports/export_command.h"

#include "config/config_document.h"
#include "config/config_error.h"
#include "moment/date_time.h"
#include "platform/clock.h"
#include "reports/day_split.h"
#include "reports/export_formats.h"
#include "reports/zone_offsets.h"

#include <algorithm>
#include <limits>

namespace {

int Fail(std::FILE* err, const QString& message)
{
    // Every message carries the program's name and ends in a newline, so err gets exactly one
    // line.
    const QByteArray line = "zentrova: " + message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), err);
    std::fflush(err);
    // 2 is the status for bad input or an unreadable document.
    return 2;
}

// A date as YYYY-MM-DD exactly; an invalid date otherwise.
QDate ParseDate(const QString& text)
{
    static const QString Format = QStringLiteral("yyyy-MM-dd");
    // Text that is not exactly ten characters long is rejected before it is parsed.
    return text.size() == Format.size() ? QDate::fromString(text, Format) : QDate();
}

} // namespace

int RunExport(const TExportRequest& request, const Clock& clock, const QTimeZone& zone, std::FILE* out, std::FILE* err)
{
    const std::optional<TExportFormat> format = ExportFormatNamed(request.format);
    if (!format) {
        return Fail(
            err, QStringLiteral("unknown export format '%1' (csv, ics, json or timewarrior)").arg(request.format));
    }
    const QDate from = ParseDate(request.from);
    const QDate to = ParseDate(request.to);
    // Empty text means no bound; only text that is present but fails to parse is an error.
    if (!request.from.isEmpty() && !from.isValid()) {
        return Fail(err, QStringLiteral("bad date '%1' for --from (YYYY-MM-DD)").arg(request.from));
    }
    if (!request.to.isEmpty() && !to.isValid()) {
        return Fail(err, QStringLiteral("bad date '%1' for --to (YYYY-MM-DD)").arg(request.to));
    }
    if (from.isValid() && to.isValid() && from > to) {
        return Fail(err, QStringLiteral("--from %1 is after --to %2").arg(request.from, request.to));
    }
    std::unique_ptr<TConfigDocument> document;
    try {
        document = TConfigDocument::LoadConfigDocument(request.document);
    } catch (const EConfigError& error) {
        return Fail(err, QString::fromUtf8(error.what()).simplified());
    }

    std::vector<TWorkSessionRecord> sessions = ReadWorkSessions(document->Root(), clock, zone);
    TZoneOffsets offsets(zone);
    // A missing bound becomes the lowest or highest int64, so Overlaps never excludes a session on
    // that side.
    const std::int64_t fromMs
        = from.isValid() ? offsets.UtcMsOfWall(WallMsOfDate(from)) : std::numeric_limits<std::int64_t>::min();
    const std::int64_t toMs
        = to.isValid() ? offsets.UtcMsOfWall(WallMsOfDate(to.addDays(1))) : std::numeric_limits<std::int64_t>::max();
    // Sessions are kept or dropped whole and never clipped to the bounds, unlike in SplitByDay.
    std::erase_if(sessions, [&](const TWorkSessionRecord& session) { return !Overlaps(session, fromMs, toMs); });
    // The sort is stable, so sessions with equal starts keep their order from the document.
    std::stable_sort(sessions.begin(), sessions.end(),
        [](const TWorkSessionRecord& a, const TWorkSessionRecord& b) { return a.startMs < b.startMs; });

    const QByteArray bytes
        = ExportBytes(*format, sessions, TExportContext { zone, TDateTime(clock.UtcNow()).UnixMs() });
    // The write counts only if every byte was taken, the flush succeeded and the stream has no
    // error flag.
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out)
            == static_cast<std::size_t>(bytes.size())
        && std::fflush(out) == 0 && !std::ferror(out);
    if (!written) {
        // Fail's own status of 2 is replaced here, because a write failure has status 1.
        Fail(err, QStringLiteral("cannot write the export to standard output"));
        return 1;
    }
    return 0;
}
