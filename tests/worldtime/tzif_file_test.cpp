/*
 * Tests ParseTzif, which reads a TZif file of version 2 or later into its time types, transition
 * times with their type indices, and the footer string. A hand-built file with one type checks the
 * allowed range of UTC offsets. Files taken from a TZicFolder check the transition table and
 * footer, the rejection of every truncated prefix, and the rejection of a wrong magic or a file of
 * version 1 only.
 */
#include "worldtime/tzif_file.h"

#include "zic_folder.h"

#include <QFile>
#include <QtEndian>

#include <limits>

#include <gtest/gtest.h>

namespace {

// A version 2 file with one time type of the given UTC offset (seconds), no transitions and an empty footer.
QByteArray OneTypeFile(std::int32_t utcOffset)
{
    // With no transitions, the version 1 and version 2 blocks have the same bytes, so one block is
    // built and written twice. The "\n\n" that follows encloses an empty footer.
    QByteArray block("TZif2");
    block.append(15, '\0');
    for (const std::uint32_t count : { 0u, 0u, 0u, 0u, 1u, 4u }) {
        block.append(QByteArray(4, '\0'));
        qToBigEndian(count, block.data() + block.size() - 4);
    }
    block.append(QByteArray(4, '\0'));
    // The offset is stored as a signed big-endian 32-bit value.
    qToBigEndian(utcOffset, block.data() + block.size() - 4);
    block.append(QByteArray(2, '\0')); // not daylight time, abbreviation 0
    block.append("ABC", 4);
    return block + block + "\n\n";
}

TEST(Tzif, AcceptsOnlyOffsetsTheFormatAllows)
{
    struct Case
    {
        const char* name;
        std::int32_t offset;
        bool accepted;
    };
    // The accepted offsets lie strictly between -25 hours (-90000 seconds) and +26 hours (93600
    // seconds). The cases sit one second inside and exactly on each bound, plus the extremes of a
    // 32-bit value.
    const Case cases[] = {
        { "UTC", 0, true },
        { "largest east", 93599, true },
        { "largest west", -89999, true },
        { "26 hours east", 93600, false },
        { "25 hours west", -90000, false },
        { "most negative 32-bit value", std::numeric_limits<std::int32_t>::min(), false },
        { "most positive 32-bit value", std::numeric_limits<std::int32_t>::max(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = ParseTzif(OneTypeFile(c.offset));
        EXPECT_EQ(data.has_value(), c.accepted);
        if (data) {
            EXPECT_EQ(data->types.front().utcOffset, c.offset);
        }
    }
}

QByteArray Compiled(const TZicFolder& zic, const QString& zone)
{
    QFile file(zic.Path() + u'/' + zone);
    // Gives an empty array when the file cannot be opened, which ParseTzif then rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Tzif, ReadsTheTransitionTableAndTheFooter)
{
    const TZicFolder zic;
    if (!zic.Error().isEmpty()) {
        GTEST_SKIP() << zic.Error().toStdString();
    }
    const auto data = ParseTzif(Compiled(zic, QStringLiteral("Test/LongWest")));
    ASSERT_TRUE(data);
    // In this footer string EST5 means UTC-5, and M3.2.0/0 means the second Sunday of March at
    // 00:00 local time, which is 05:00 UTC.
    EXPECT_EQ(data->footer, QStringLiteral("EST5EDT,M3.2.0/0,M11.1.0/1"));
    ASSERT_FALSE(data->times.empty());
    // 14 March 2027 05:00 UTC: daylight time begins.
    EXPECT_NE(std::find(data->times.begin(), data->times.end(), 1805000400), data->times.end());
    // Each transition time must have exactly one type index.
    EXPECT_EQ(data->times.size(), data->typeIndex.size());
}

TEST(Tzif, RejectsEveryTruncatedFile)
{
    const TZicFolder zic;
    if (!zic.Error().isEmpty()) {
        GTEST_SKIP() << zic.Error().toStdString();
    }
    const QByteArray bytes = Compiled(zic, QStringLiteral("Test/Pause"));
    ASSERT_TRUE(ParseTzif(bytes));
    // Every length from 0 up to one byte short must fail, so each read has to be checked against
    // the bytes that remain.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(ParseTzif(bytes.left(size))) << "first " << size << " of " << bytes.size() << " bytes";
    }
}

TEST(Tzif, RejectsAnotherMagicAndVersionOne)
{
    const TZicFolder zic;
    if (!zic.Error().isEmpty()) {
        GTEST_SKIP() << zic.Error().toStdString();
    }
    QByteArray bytes = Compiled(zic, QStringLiteral("Test/Pause"));
    QByteArray versionOne = bytes;
    // Byte 4 is the version byte. Setting it to zero makes the file version 1 only, which must be
    // rejected. Changing byte 0 breaks the magic.
    versionOne[4] = '\0';
    EXPECT_FALSE(ParseTzif(versionOne));
    bytes[0] = 'X';
    EXPECT_FALSE(ParseTzif(bytes));
}

} // namespace
