/*
 * Tests ReadRegularFile with an 11-byte limit. A regular file no longer than the limit comes back
 * whole. A larger file, a FIFO, a folder, a character device or a missing path each give a false
 * result instead of bytes.
 */
#include "platform/regular_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct ReadRegularFileTest : ::testing::Test
{
    QTemporaryDir dir;

    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
    // returning void.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }
};

} // namespace

TEST_F(ReadRegularFileTest, ReadsAWholeFileUpToTheLimit)
{
    // 11 is the exact length of "TZif2 bytes", so a file as long as the limit still reads whole.
    // An empty file gives an empty array rather than a false result.
    EXPECT_EQ(ReadRegularFile(Write(QStringLiteral("zone"), "TZif2 bytes"), 11), QByteArray("TZif2 bytes"));
    EXPECT_EQ(ReadRegularFile(Write(QStringLiteral("empty"), {}), 11), QByteArray());
}

TEST_F(ReadRegularFileTest, GivesNothingForWhatIsNotASmallRegularFile)
{
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0); // opened without a writer: must not block
    const struct
    {
        const char* what;
        QString path;
    } cases[] = {
        { "too large", Write(QStringLiteral("large"), QByteArray(12, 'x')) },
        { "FIFO", fifo },
        { "folder", dir.path() },
        { "character device", QStringLiteral("/dev/null") },
        { "missing", dir.filePath(QStringLiteral("missing")) },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ReadRegularFile(c.path, 11)) << c.what;
    }
}
