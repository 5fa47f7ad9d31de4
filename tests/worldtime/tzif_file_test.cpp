#include "worldtime/tzif_file.h"

#include "zic_folder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Compiled(const TZicFolder& zic, const QString& zone)
{
    QFile file(zic.Path() + u'/' + zone);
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
    EXPECT_EQ(data->footer, QStringLiteral("EST5EDT,M3.2.0/0,M11.1.0/1"));
    ASSERT_FALSE(data->times.empty());
    // 14 March 2027 05:00 UTC: daylight time begins.
    EXPECT_NE(std::find(data->times.begin(), data->times.end(), 1805000400), data->times.end());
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
    versionOne[4] = '\0';
    EXPECT_FALSE(ParseTzif(versionOne));
    bytes[0] = 'X';
    EXPECT_FALSE(ParseTzif(bytes));
}

} // namespace
