/*
 * Checks that documents which must not load are rejected with an EConfigLoadError whose message
 * names the file and the reason. LoadFailure turns a load into its message text, empty on success,
 * so each test compares plain text. The tests go through every file in the broken data folder,
 * match specific reasons with line and column, and cover a missing path, a directory and a file
 * the user cannot read.
 */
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
    // Any other exception type escapes and fails the calling test.
    try {
        TConfigDocument::LoadConfigDocument(path);
    } catch (const EConfigLoadError& error) {
        return error.Message();
    }
    return {};
}

// Every file in the folder must fail twice: through LoadConfigDocument, with a message containing
// the file's name, and through FromBytes on the same bytes.
TEST(LoadFailure, EveryBrokenDocumentIsRejectedWithItsName)
{
    const QDir folder(ConfigDataPath(QStringLiteral("broken")));
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    // Fewer than ten files means the folder was not found or not filled, which would otherwise
    // pass with nothing checked.
    ASSERT_GE(names.size(), 10) << "fixture folder missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString message = LoadFailure(folder.filePath(name));
        EXPECT_TRUE(message.contains(name)) << message.toStdString();

        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The in-memory parser must reject the same content, so the failure cannot come from the
        // path alone.
        EXPECT_THROW(TConfigDocument::FromBytes(file.readAll()), EConfigLoadError);
    }
}

// Each reason is matched as a substring, so the leading text and path are not repeated; where the
// column is left open, only the line is fixed.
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
        // What a declaration says never spares a document the checks of its text.
        { "odd_encoding_control_character.xml", "its encoding 'UTF-8?=' is not supported" },
        { "odd_encoding_latin1_byte.xml", "its encoding 'UTF-8?=' is not supported" },
        { "unquoted_encoding.xml", "(line 1, column 30): the XML declaration is not well-formed" },
        { "latin1_control_character.xml", "(line 2, column 39): a control character that XML cannot hold" },
        { "utf16_control_character.xml", "(line 2, column 35): a control character that XML cannot hold" },
        { "utf16_unpaired_surrogate.xml", "(line 1, column 35): the text is not UTF-16" },
        { "ascii_high_byte.xml", "(line 2, column 37): the text is not US-ASCII" },
        { "attribute_hides_reference.xml", "(line 1, column 23): an undefined entity or a malformed reference" },
        { "doctype_hides_reference.xml", "(line 2, column 10): a reference to a character that XML cannot hold" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        const QString message = LoadFailure(ConfigDataPath(QStringLiteral("broken/") + QLatin1String(row.file)));
        EXPECT_TRUE(message.contains(QLatin1String(row.reason))) << message.toStdString();
    }
}

// A missing file and a directory each get their own message, compared here in full.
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
    // Leaves only write permission for the owner, so opening for reading should fail.
    ASSERT_TRUE(file.setPermissions(QFileDevice::WriteOwner));
    // Some accounts, such as root on Unix, read files regardless of permissions; with nothing to
    // fail, the test is skipped.
    if (file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "permissions are not enforced for this user";
    }
    // Only the prefix with the path is fixed; the reason after it is not checked.
    EXPECT_TRUE(LoadFailure(file.fileName()).startsWith(QStringLiteral("Cannot load '%1': ").arg(file.fileName())));
}

} // namespace
