#include "config/config_document.h"
#include "config/config_error.h"
#include "config_test_util.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads the path and returns the failure's message, or an empty text when it loaded.
QString LoadFailure(const QString& path)
{
    try {
        TConfigDocument::LoadConfigDocument(path);
    } catch (const EConfigLoadError& error) {
        return error.Message();
    }
    return {};
}

TEST(LoadFailure, EveryBrokenDocumentIsRejectedWithItsName)
{
    const QDir folder(ConfigDataPath(QStringLiteral("broken")));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 10) << "fixture folder missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString message = LoadFailure(folder.filePath(name));
        EXPECT_TRUE(message.contains(name)) << message.toStdString();

        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_THROW(TConfigDocument::FromBytes(file.readAll()), EConfigLoadError);
    }
}

TEST(LoadFailure, MessagesSayWhatIsWrong)
{
    const struct
    {
        const char* file;
        const char* reason;
    } cases[] = {
        { "empty.xml", "it is empty" },
        { "mismatched_tags.xml", "not well-formed XML (line 1, column " },
        { "other_root.xml", "the root element is 'Settings', not 'Config'" },
        { "truncated.xml", "not well-formed XML (line 4, column " },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        EXPECT_TRUE(LoadFailure(ConfigDataPath(QStringLiteral("broken/") + QLatin1String(row.file)))
                        .contains(QLatin1String(row.reason)));
    }
}

TEST(LoadFailure, MissingPathAndDirectoryAreRejected)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("Config.xml"));
    EXPECT_EQ(LoadFailure(missing), QStringLiteral("Cannot load '%1': the file does not exist").arg(missing));
    EXPECT_EQ(LoadFailure(folder.path()), QStringLiteral("Cannot load '%1': it is a directory").arg(folder.path()));
}

TEST(LoadFailure, UnreadableFileIsRejected)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("Config.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Config/>");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    if (file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    EXPECT_TRUE(LoadFailure(file.fileName()).startsWith(QStringLiteral("Cannot load '%1': ").arg(file.fileName())));
}

} // namespace
