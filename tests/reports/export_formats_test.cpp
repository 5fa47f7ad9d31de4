/*
 * Tests the CSV, ICS, JSON and Timewarrior export writers against outside readers and strict
 * hand-written checks. HardSessions builds one 90-minute Berlin session per awkward project name,
 * starting on the night of the spring change. Context fixes the time zone and the instant stamped
 * on the export. CSV output is parsed back by a Python child process using the csv module. ICS
 * output goes through ReadCalendar, which enforces line endings, folding, nesting, escaping and
 * required properties before returning each event's unfolded properties. JSON and Timewarrior
 * output is parsed with QJsonDocument and compared field by field.
 */
#include "report_test_data.h"

#include "reports/export_formats.h"
#include "reports/ics_text.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Names that break careless writers: separators, quotes, line breaks, non-ASCII, a calendar's own specials.
const std::vector<QString> HardNames { QStringLiteral("plain"), QStringLiteral("a,b"), QStringLiteral("say \"hi\""),
    QStringLiteral("two\r\nlines"), QStringLiteral("one\nbreak"), QStringLiteral("Caf\u00e9 \u65e5\u672c;x\\y"),
    QStringLiteral("") };

// The first session runs from 01:30 at +01:00 across the skipped hour, which is still 90 minutes.
// Each later start adds 24 hours of elapsed time rather than a calendar day, so from the next
// session on the starts fall at 02:30 local at +02:00.
std::vector<TWorkSessionRecord> HardSessions()
{
    std::vector<TWorkSessionRecord> sessions;
    std::int64_t start = BerlinMs("2026-03-29T01:30:00");
    for (const QString& name : HardNames) {
        sessions.push_back(TWorkSessionRecord { name, start, start + 5400000, false });
        start += 86400000;
    }
    return sessions;
}

TExportContext Context()
{
    // The stamp is 12:00 Berlin time, at +02:00 in April, which is 10:00 UTC; the DTSTAMP check
    // relies on this.
    return TExportContext { Berlin(), BerlinMs("2026-04-01T12:00:00") };
}

TEST(ExportTimes, LocalWithOffsetAndUtc)
{
    EXPECT_EQ(LocalIsoText(BerlinMs("2026-03-29T01:30:00"), Berlin()), "2026-03-29T01:30:00+01:00");
    EXPECT_EQ(LocalIsoText(BerlinMs("2026-03-29T03:30:00"), Berlin()), "2026-03-29T03:30:00+02:00");
    EXPECT_EQ(UtcBasicText(BerlinMs("2026-03-29T03:30:00")), "20260329T013000Z");
    // One second before the epoch prints as the last second of the previous day, so negative
    // instants are floored rather than truncated toward zero.
    EXPECT_EQ(UtcBasicText(-1000), "19691231T235959Z");
    // A span of 1499 ms reports 1 second, so the count is never rounded up.
    EXPECT_EQ(SessionSecondsOf(TWorkSessionRecord { {}, 0, 1499, false }), 1);
}

TEST(CsvExport, QuotesOnlyWhatNeedsIt)
{
    const QByteArray csv = ExportBytes(TExportFormat::Csv,
        { TWorkSessionRecord {
              QStringLiteral("a,\"b\""), BerlinMs("2026-03-29T01:30:00"), BerlinMs("2026-03-29T03:30:00"), false },
            TWorkSessionRecord { QStringLiteral("x"), 0, 0, false } },
        Context());
    // Only the field holding a comma and quotes is quoted, with its inner quotes doubled. Records
    // end in CRLF. Two wall-clock hours across the spring change give 3600 seconds, and the epoch
    // is shown at +01:00.
    EXPECT_EQ(csv,
        "project,start,end,seconds\r\n"
        "\"a,\"\"b\"\"\",2026-03-29T01:30:00+01:00,2026-03-29T03:30:00+02:00,3600\r\n"
        "x,1970-01-01T01:00:00+01:00,1970-01-01T01:00:00+01:00,0\r\n");
}

TEST(CsvExport, RoundTripsThroughPythonsCsvModule)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("sessions.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(WriteExport(TExportFormat::Csv, HardSessions(), Context(), file));
    file.close();
    QProcess python;
    // strict=True makes Python raise on malformed quoting, and newline='' keeps line breaks inside
    // quoted fields as part of the field. A row count of one header plus one per name therefore
    // proves that no name's line break split a record.
    python.start(QStringLiteral("python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                           "    rows = list(csv.reader(f, strict=True))\n"
                           "sys.stdout.write(json.dumps(rows))\n"),
            file.fileName() });
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(HardNames.size()) + 1);
    EXPECT_EQ(rows[0].toArray().toVariantList(),
        QVariantList(
            { QStringLiteral("project"), QStringLiteral("start"), QStringLiteral("end"), QStringLiteral("seconds") }));
    const std::vector<TWorkSessionRecord> sessions = HardSessions();
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const QJsonArray row = rows[static_cast<qsizetype>(i) + 1].toArray();
        ASSERT_EQ(row.size(), 4);
        EXPECT_EQ(row[0].toString(), sessions[i].project);
        // The start is compared as Latin-1 bytes against LocalIsoText's output.
        EXPECT_EQ(row[1].toString().toLatin1(), LocalIsoText(sessions[i].startMs, Berlin()));
        EXPECT_EQ(row[3].toString(), QStringLiteral("5400"));
    }
}

struct TFoldCase
{
    const char* name;
    QByteArray line;
    QByteArray folded;
};

class IcsFolding : public testing::TestWithParam<TFoldCase>
{ };

TEST_P(IcsFolding, FoldsAt75Octets)
{
    // The input has no line ending and the output always ends in CRLF. A continuation line's
    // leading space counts toward the 75 octets, leaving 74 for content.
    EXPECT_EQ(FoldedIcsLine(GetParam().line), GetParam().folded);
}

INSTANTIATE_TEST_SUITE_P(Cases, IcsFolding,
    testing::Values(TFoldCase { "SeventyFiveStays", QByteArray(75, 'a'), QByteArray(75, 'a') + "\r\n" },
        TFoldCase { "SeventySixFolds", QByteArray(76, 'a'), QByteArray(75, 'a') + "\r\n a\r\n" },
        TFoldCase { "ContinuationHoldsSeventyFour", QByteArray(75 + 75, 'a'),
            QByteArray(75, 'a') + "\r\n " + QByteArray(74, 'a') + "\r\n a\r\n" },
        // a two-octet character on octets 75 and 76 moves whole to the next line
        TFoldCase { "TwoOctetsAcrossTheBoundary", QByteArray(74, 'a') + "\xc3\xa9" + "b",
            QByteArray(74, 'a') + "\r\n \xc3\xa9" + "b\r\n" },
        TFoldCase { "ThreeOctetsEndingAt75Stay", QByteArray(72, 'a') + "\xe6\x97\xa5" + "b",
            QByteArray(72, 'a') + "\xe6\x97\xa5\r\n b\r\n" }),
    [](const testing::TestParamInfo<TFoldCase>& row) { return std::string(row.param.name); });

TEST(IcsText, EscapesTextSpecials)
{
    // Backslash, semicolon and comma each get a backslash, and CRLF and a bare LF each become \n.
    // Non-ASCII text comes out as its UTF-8 octets.
    EXPECT_EQ(EscapedIcsText(QStringLiteral("a\\b;c,d\r\ne\nf\u00e9")), "a\\\\b\\;c\\,d\\ne\\nf\xc3\xa9");
}

// A strict reader of what the writer makes: CRLF only, no line over 75 octets, BEGIN/END nested, the required
// properties of the calendar and of each event. Returns the events' properties, unfolded and unescaped.
std::vector<std::map<QByteArray, QString>> ReadCalendar(const QByteArray& ics)
{
    std::vector<std::map<QByteArray, QString>> events;
    EXPECT_TRUE(ics.endsWith("\r\n"));
    // The final LF is cut off before splitting on LF, so every physical line must still end in CR.
    const QList<QByteArray> physical = ics.chopped(1).split('\n');
    QList<QByteArray> lines;
    for (const QByteArray& raw : physical) {
        EXPECT_TRUE(raw.endsWith('\r')) << "a line without CR: " << raw.toStdString();
        const QByteArray line = raw.chopped(1);
        EXPECT_FALSE(line.contains('\r'));
        EXPECT_LE(line.size(), 75) << line.toStdString();
        EXPECT_FALSE(line.isEmpty());
        // A fold placed inside a multi-octet sequence leaves invalid UTF-8, which decodes to the
        // replacement character.
        EXPECT_FALSE(QString::fromUtf8(line).contains(QChar::ReplacementCharacter)) << "a split character";
        // A leading space marks a continuation; dropping that space and appending the rest
        // rebuilds the logical line.
        if (line.startsWith(' ')) {
            EXPECT_FALSE(lines.isEmpty());
            lines.last() += line.mid(1);
        } else {
            lines.append(line);
        }
    }
    QList<QByteArray> open;
    std::map<QByteArray, QString> calendar;
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        EXPECT_GT(colon, 0) << line.toStdString();
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1);
        if (name == "BEGIN") {
            open.append(value);
            if (value == "VEVENT") {
                // An event may open only directly inside the calendar, never nested deeper or at
                // top level.
                EXPECT_EQ(open, QList<QByteArray>({ "VCALENDAR", "VEVENT" }));
                events.emplace_back();
            }
            continue;
        }
        if (name == "END") {
            EXPECT_FALSE(open.isEmpty());
            // takeLast is guarded so that a stray END fails the check instead of crashing.
            EXPECT_EQ(open.isEmpty() ? QByteArray() : open.takeLast(), value);
            continue;
        }
        EXPECT_FALSE(open.isEmpty());
        QByteArray octets;
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A backslash that ends the value is kept as a literal character.
            if (value[i] == '\\' && i + 1 < value.size()) {
                const char next = value[++i];
                EXPECT_TRUE(next == '\\' || next == ';' || next == ',' || next == 'n' || next == 'N');
                octets += next == 'n' || next == 'N' ? '\n' : next;
            } else {
                EXPECT_TRUE(value[i] != ';' && value[i] != ',') << "unescaped in " << line.toStdString();
                octets += value[i];
            }
        }
        const QString text = QString::fromUtf8(octets);
        // With two components open the property belongs to the current event; otherwise it belongs
        // to the calendar.
        auto& target = open.size() == 2 ? events.back() : calendar;
        // Each property may appear at most once within its component.
        EXPECT_FALSE(target.count(name)) << "repeated " << name.toStdString();
        target[name] = text;
    }
    EXPECT_TRUE(open.isEmpty());
    EXPECT_EQ(calendar[QByteArray("VERSION")], QStringLiteral("2.0"));
    EXPECT_FALSE(calendar[QByteArray("PRODID")].isEmpty());
    for (const auto& event : events) {
        for (const char* required : { "UID", "DTSTAMP", "DTSTART", "SUMMARY" }) {
            EXPECT_TRUE(event.count(required)) << required;
        }
    }
    return events;
}

TEST(IcsExport, ReadsBackStrictly)
{
    std::vector<TWorkSessionRecord> sessions = HardSessions();
    // Forty copies of one non-ASCII character make a SUMMARY long enough to need several folds.
    // Its times fall in the hour that the autumn change repeats.
    sessions.push_back(TWorkSessionRecord {
        QString(40, QChar(0x65e5)), BerlinMs("2026-10-25T02:30:00"), BerlinMs("2026-10-25T04:00:00"), false });
    const auto events = ReadCalendar(ExportBytes(TExportFormat::Ics, sessions, Context()));
    ASSERT_EQ(events.size(), sessions.size());
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        QString expected = sessions[i].project;
        // The writer turns CRLF into a single \n, so a CRLF reads back as one line feed.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(events[i].at("SUMMARY"), expected);
        EXPECT_EQ(events[i].at("DTSTART").toLatin1(), UtcBasicText(sessions[i].startMs));
        EXPECT_EQ(events[i].at("DTEND").toLatin1(), UtcBasicText(sessions[i].endMs));
        EXPECT_EQ(events[i].at("DTSTAMP"), QStringLiteral("20260401T100000Z"));
        EXPECT_TRUE(events[i].at("UID").endsWith(QStringLiteral("@zentrova")));
    }
}

// The UID depends on the session itself, not its position or the export stamp: session 2 exported
// alone with a later stamp keeps its UID.
TEST(IcsExport, UidsAreStableAndDistinct)
{
    const std::vector<TWorkSessionRecord> all = HardSessions();
    const auto first = ReadCalendar(ExportBytes(TExportFormat::Ics, all, Context()));
    const auto later = ReadCalendar(
        ExportBytes(TExportFormat::Ics, { all[2] }, TExportContext { Berlin(), BerlinMs("2026-05-01T00:00:00") }));
    EXPECT_EQ(first[2].at("UID"), later[0].at("UID"));
    std::set<QString> uids;
    for (const auto& event : first) {
        uids.insert(event.at("UID"));
    }
    // Every session gets its own UID, including the one with the empty name.
    EXPECT_EQ(uids.size(), all.size());
}

TEST(JsonExport, HoldsEverySessionAsWritten)
{
    const std::vector<TWorkSessionRecord> sessions = HardSessions();
    QJsonParseError error {};
    const QJsonArray array
        = QJsonDocument::fromJson(ExportBytes(TExportFormat::Json, sessions, Context()), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(array.size(), static_cast<qsizetype>(sessions.size()));
    for (std::size_t i = 0; i < sessions.size(); ++i) {
        const QJsonObject object = array[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(object[QStringLiteral("project")].toString(), sessions[i].project);
        EXPECT_EQ(object[QStringLiteral("start")].toString().toLatin1(), LocalIsoText(sessions[i].startMs, Berlin()));
        EXPECT_EQ(object[QStringLiteral("end")].toString().toLatin1(), LocalIsoText(sessions[i].endMs, Berlin()));
        EXPECT_EQ(object[QStringLiteral("seconds")].toInteger(), 5400);
    }
    // An empty list still produces a parseable array, with the brackets on separate lines.
    EXPECT_EQ(ExportBytes(TExportFormat::Json, {}, Context()), "[\n]\n");
}

TEST(TimewarriorExport, IntervalsInUtcWithTheProjectAsTag)
{
    std::vector<TWorkSessionRecord> sessions = HardSessions();
    // The last session, which has the empty name, is marked as running.
    sessions.back().running = true;
    QJsonParseError error {};
    const QJsonArray array
        = QJsonDocument::fromJson(ExportBytes(TExportFormat::Timewarrior, sessions, Context()), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(array.size(), static_cast<qsizetype>(sessions.size()));
    const QJsonObject first = array[0].toObject();
    // 01:30 at +01:00 is 00:30 UTC, and 90 minutes later is 02:00 UTC.
    EXPECT_EQ(first[QStringLiteral("start")].toString(), QStringLiteral("20260329T003000Z"));
    EXPECT_EQ(first[QStringLiteral("end")].toString(), QStringLiteral("20260329T020000Z"));
    EXPECT_EQ(first[QStringLiteral("tags")].toArray(), QJsonArray({ QStringLiteral("plain") }));
    // The tag keeps the raw name, semicolon and backslash included.
    EXPECT_EQ(array[5].toObject()[QStringLiteral("tags")].toArray()[0].toString(), HardNames[5]);
    EXPECT_FALSE(array.last().toObject().contains(QStringLiteral("end"))) << "the running interval stays open";
}

TEST(WriteExport, ReportsADeviceThatTakesNothing)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // A buffer opened read-only accepts no writes, so WriteExport must return false.
    EXPECT_FALSE(WriteExport(TExportFormat::Csv, HardSessions(), Context(), buffer));
}

TEST(ExportFormat, Names)
{
    EXPECT_EQ(ExportFormatNamed(u"csv"), TExportFormat::Csv);
    EXPECT_EQ(ExportFormatNamed(u"ics"), TExportFormat::Ics);
    EXPECT_EQ(ExportFormatNamed(u"json"), TExportFormat::Json);
    EXPECT_EQ(ExportFormatNamed(u"timewarrior"), TExportFormat::Timewarrior);
    // Format names match case-sensitively, and any unknown name gives nullopt.
    EXPECT_EQ(ExportFormatNamed(u"CSV"), std::nullopt);
    EXPECT_EQ(ExportFormatNamed(u"xml"), std::nullopt);
}

} // namespace
