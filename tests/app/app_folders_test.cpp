/*
 * Tests ResolveAppFolders, which picks the data and resource folders from the program folder and
 * the user's configuration home. A program folder that holds a document is used for both.
 * Otherwise the shipped Config.xml under share/zentrova is copied once into a Zentrova folder in
 * the configuration home. FailingFileOperations injects an error number at one step of that copy.
 * The test checks the message in installFailure and that nothing is left behind.
 */
#include "platform/app_folders.h"
#include "support/failing_file_operations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the missing parent folders first, so nested test paths can be written in one call.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file reads as empty, so a file that is absent compares unequal to any content.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AppFolders, ProgramFolderHoldingADocumentKeepsIt)
{
    QTemporaryDir root;
    const QString program = root.path() + QStringLiteral("/bin/");
    Write(program + QStringLiteral("Backup.xml"), "<Config/>");
    const AppFolders folders = ResolveAppFolders(program, root.path() + QStringLiteral("/home/.config"));
    EXPECT_EQ(folders.data, program);
    EXPECT_EQ(folders.resource, program);
    // With a document in the program folder, nothing is created in the configuration home.
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/home/.config/Zentrova")));
}

TEST(AppFolders, InstalledProgramCopiesTheDefaultDocumentOnceIntoTheUsersFolder)
{
    QTemporaryDir root;
    const QString program = root.path() + QStringLiteral("/usr/bin");
    QDir().mkpath(program);
    Write(root.path() + QStringLiteral("/usr/share/zentrova/Config.xml"), "<Config>default</Config>");
    const QString configHome = root.path() + QStringLiteral("/home/.config");

    // A program in usr/bin takes its resources from usr/share/zentrova, with a trailing slash.
    const AppFolders first = ResolveAppFolders(program, configHome);
    EXPECT_EQ(first.resource, root.path() + QStringLiteral("/usr/share/zentrova/"));
    EXPECT_EQ(first.data, configHome + QStringLiteral("/Zentrova/"));
    EXPECT_EQ(Read(first.data + QStringLiteral("Config.xml")), "<Config>default</Config>");

    Write(first.data + QStringLiteral("Config.xml"), "<Config>mine</Config>");
    // The second start keeps the user's edited document instead of copying the default over it.
    const AppFolders second = ResolveAppFolders(program, configHome);
    EXPECT_EQ(Read(second.data + QStringLiteral("Config.xml")), "<Config>mine</Config>");

    // A user folder with only a backup is not refilled either: the backup is the user's data.
    QFile::remove(first.data + QStringLiteral("Config.xml"));
    Write(first.data + QStringLiteral("Backup.xml"), "<Config>backup</Config>");
    ResolveAppFolders(program, configHome);
    EXPECT_FALSE(QFileInfo::exists(first.data + QStringLiteral("Config.xml")));
}

TEST(AppFolders, FirstStartThatCannotCopyTheDefaultDocumentSaysWhy)
{
    using Step = FailingFileOperations::Step;
    struct Case
    {
        const char* name;
        FailingFileOperations::Fault fault;
        QString message; // %S for the shipped document, %D for the data folder
    };
    const Case cases[] = {
        { "FullDisk", { Step::Write, ".Config.xml.", ENOSPC, 100 },
            QStringLiteral("Cannot copy the default document '%S' to '%DConfig.xml': No space left on device") },
        { "ReadOnlyMount", { Step::CreateTemporary, ".Config.xml.", EROFS },
            QStringLiteral("Cannot copy the default document '%S' to '%DConfig.xml': Read-only file system") },
        { "UnreadableDefault", { Step::Read, "zentrova/Config.xml", EIO, 0 },
            QStringLiteral("Cannot read the default document '%S': Input/output error") },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir root;
        const QString program = root.path() + QStringLiteral("/usr/bin");
        QDir().mkpath(program);
        const QString shipped = root.path() + QStringLiteral("/usr/share/zentrova/Config.xml");
        // The shipped document is 1000 bytes, so a write can fail partway through.
        Write(shipped, QByteArray(1000, 'x'));
        FailingFileOperations operations;
        operations.faults = { row.fault };
        const AppFolders folders = ResolveAppFolders(program, root.path() + QStringLiteral("/home"), operations);
        EXPECT_EQ(folders.installFailure,
            QString(row.message).replace(QStringLiteral("%S"), shipped).replace(QStringLiteral("%D"), folders.data));
        // After each failure the data folder is empty, hidden entries included. No partial or
        // temporary copy is left behind.
        EXPECT_EQ(QDir(folders.data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 0);
    }

    QTemporaryDir root;
    // A file stands where the configuration home should be, so creating the Zentrova folder inside
    // it fails with "Not a directory".
    Write(root.path() + QStringLiteral("/home"), "a file where the folder should be");
    const AppFolders folders = ResolveAppFolders(root.path(), root.path() + QStringLiteral("/home"));
    EXPECT_EQ(folders.installFailure,
        QStringLiteral("Cannot create the folder '%1/home/Zentrova': Not a directory").arg(root.path()));
}
