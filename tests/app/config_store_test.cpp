/*
 * Checks that TConfigStore loads Config.xml, or Backup.xml when Config.xml is missing or broken.
 * Save copies the previous Config.xml into Backup.xml before writing the new markup, writes
 * nothing when neither the document nor the file changed since the load, and returns an empty
 * string or a message naming the failed file. Writes go through temporary files named a dot, the
 * file name, a dot and six letters or digits, and Load removes those left by an interrupted save.
 * FailingFileOperations injects errno failures at single steps to check that a complete document
 * remains, and symbolic links are written through and kept.
 */
#include "app/config_store.h"
#include "config/config_error.h"
#include "support/failing_file_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <vector>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Makes gtest print QByteArray values as quoted text in failure messages.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

namespace {

// GoodA and GoodB differ only in Autosave, 1 against 3, so a store loaded from GoodA and set to 3
// must write exactly GoodB, CRLF ending included.
const QByteArray GoodA
    = QByteArrayLiteral("<Config><Configuration><Autosave>1</Autosave></Configuration></Config>\r\n");
const QByteArray GoodB
    = QByteArrayLiteral("<Config><Configuration><Autosave>3</Autosave></Configuration></Config>\r\n");
// Broken stops after the opening tags, so it cannot be loaded.
const QByteArray Broken = QByteArrayLiteral("<Config><Configuration>");
// OldBackup carries Autosave 5, which tells a backup left alone from one that received GoodA.
const QByteArray OldBackup
    = QByteArrayLiteral("<Config><Configuration><Autosave>5</Autosave></Configuration></Config>\r\n");

struct ConfigStoreFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');

    // A failed ASSERT here returns from this helper only; the test itself goes on.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as <missing>, which the link tests expect for links that
    // cannot be followed.
    QByteArray Read(const QString& name)
    {
        QFile file(folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    int Autosave(const TConfigStore& store) { return store.Config().Configuration().Autosave(); }
};

} // namespace

TEST_F(ConfigStoreFixture, LoadsConfigAndSaveKeepsThePreviousFileAsBackup)
{
    Write(QStringLiteral("Config.xml"), GoodA);
    TConfigStore store(folder);
    store.Load();
    store.Config().Configuration().SetAutosave(3);
    EXPECT_TRUE(store.Save().isEmpty());
    // The backup receives the previous bytes, GoodA, and Config.xml receives the new markup,
    // GoodB.
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), GoodA);
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), GoodB);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// With only Backup.xml present, Load reads it; the first save writes Config.xml and copies nothing
// over the backup, as there was no earlier Config.xml to keep.
TEST_F(ConfigStoreFixture, MissingConfigFallsBackToBackupAndFirstSaveLeavesBackupAlone)
{
    Write(QStringLiteral("Backup.xml"), GoodB);
    TConfigStore store(folder);
    store.Load();
    EXPECT_EQ(Autosave(store), 3);
    EXPECT_TRUE(store.Save().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), GoodB);
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), GoodB);
}

TEST_F(ConfigStoreFixture, BrokenConfigIsNeverCopiedOverAGoodBackup)
{
    // Load falls back to the backup, and the save then writes GoodA as Config.xml and leaves the
    // backup as it was, so the broken bytes never reach Backup.xml.
    Write(QStringLiteral("Config.xml"), Broken);
    Write(QStringLiteral("Backup.xml"), GoodA);
    TConfigStore store(folder);
    store.Load();
    EXPECT_EQ(Autosave(store), 1);
    EXPECT_TRUE(store.Save().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), GoodA);
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), GoodA);
    // From now on Config.xml is good, so the next save copies it as usual.
    store.Config().Configuration().SetAutosave(3);
    EXPECT_TRUE(store.Save().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), GoodA);
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), GoodB);
}

TEST_F(ConfigStoreFixture, BothBrokenThrowsTheBackupsFailure)
{
    // With Config.xml broken and the backup holding another root element, neither file loads, so
    // Load throws and IsLoaded stays false.
    Write(QStringLiteral("Config.xml"), Broken);
    Write(QStringLiteral("Backup.xml"), QByteArrayLiteral("<Other/>"));
    TConfigStore store(folder);
    EXPECT_THROW(store.Load(), EConfigLoadError);
    EXPECT_FALSE(store.IsLoaded());
}

TEST_F(ConfigStoreFixture, FailedWriteReportsAndKeepsBothFiles)
{
    Write(QStringLiteral("Config.xml"), GoodA);
    TConfigStore store(folder);
    store.Load();
    // Config.xml turns into a folder: nothing can be renamed over it.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("Config.xml")));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Config.xml")));
    Write(QStringLiteral("Config.xml/keep"), "x");
    // Save still writes because the file on disk no longer matches what was loaded. The rename
    // over the folder fails and the message names Config.xml, and no file, backup or temporary, is
    // left, since QDir::Files does not list the folder.
    const QString error = store.Save();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("Config.xml")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0); // no temporary file left
    EXPECT_EQ(Autosave(store), 1);
}

TEST_F(ConfigStoreFixture, UnchangedDocumentIsNotWrittenAgain)
{
    Write(QStringLiteral("Config.xml"), GoodA);
    Write(QStringLiteral("Backup.xml"), "marker");
    TConfigStore store(folder);
    store.Load();
    // The save decision follows the file on disk: setting 3 and then 1 again writes nothing, a
    // real change writes GoodB, and removing Config.xml makes the next unchanged save write it
    // again.
    EXPECT_TRUE(store.Save().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), "marker"); // the file already holds what a save writes
    store.Config().Configuration().SetAutosave(3);
    store.Config().Configuration().SetAutosave(1);
    EXPECT_TRUE(store.Save().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), "marker"); // no copy, no write

    store.Config().Configuration().SetAutosave(3);
    EXPECT_TRUE(store.Save().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), GoodB);

    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("Config.xml"))); // removed behind our back
    EXPECT_TRUE(store.Save().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), GoodB);
}

TEST_F(ConfigStoreFixture, ASaveWritesWhenTheDocumentOrTheFileChanged)
{
    // The indented file is not laid out as a save would write it, yet an unchanged save keeps it.
    // So Save writes only when the document or the file differs from what the load saw, not when
    // the new markup merely differs in bytes.
    const QByteArray indented = "<Config>\n  <Configuration><Autosave>1</Autosave></Configuration>\n</Config>\n";
    struct Row
    {
        const char* name;
        QByteArray loaded;
        std::function<void(TConfigStore&)> before;
        bool written;
    };
    const Row rows[] = {
        { "nothing changed since the load", indented, [](TConfigStore&) {}, false },
        { "a value set to what it was", indented,
            [](TConfigStore& store) { store.Config().Configuration().SetAutosave(1); }, false },
        { "a value changed", indented, [](TConfigStore& store) { store.Config().Configuration().SetAutosave(3); },
            true },
        { "the file changed behind our back", GoodA,
            [this](TConfigStore&) { Write(QStringLiteral("Config.xml"), "<Config/>\r\n"); }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Write(QStringLiteral("Config.xml"), row.loaded);
        Write(QStringLiteral("Backup.xml"), "marker");
        TConfigStore store(folder);
        store.Load();
        row.before(store);
        const QByteArray onDisk = Read(QStringLiteral("Config.xml"));
        EXPECT_TRUE(store.Save().isEmpty());
        // A written row changes Config.xml to the store's markup and copies the previous bytes
        // into the backup over the marker; an unwritten row touches neither file.
        EXPECT_EQ(Read(QStringLiteral("Config.xml")) != onDisk, row.written);
        EXPECT_EQ(Read(QStringLiteral("Backup.xml")) == onDisk, row.written);
        if (row.written) {
            EXPECT_EQ(Read(QStringLiteral("Config.xml")), store.Document().Markup());
        }
    }
}

// Only regular files named a dot, Config.xml or Backup.xml exactly, a dot and six letters or
// digits are removed. Five or seven characters, a dash, a missing leading dot, another name or
// lower case are kept, as are a matching folder and link.
TEST_F(ConfigStoreFixture, LoadRemovesOnlyTheTemporaryFilesOfInterruptedSaves)
{
    Write(QStringLiteral("Config.xml"), GoodA);
    const QStringList leftovers { QStringLiteral(".Config.xml.a1B2c3"), QStringLiteral(".Backup.xml.ZZZZZZ") };
    const QStringList others { QStringLiteral(".Config.xml.abcde"), QStringLiteral(".Config.xml.ab-cd!"),
        QStringLiteral("Config.xml.abcdef"), QStringLiteral(".Other.xml.abcdef"), QStringLiteral(".Config.xml.abcdefg"),
        QStringLiteral(".config.xml.abcdef") };
    for (const QString& name : leftovers + others) {
        Write(name, "partial");
    }
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(".Config.xml.folder")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("Config.xml"), folder + QStringLiteral(".Config.xml.linked")));
    TConfigStore store(folder);
    store.Load();
    for (const QString& name : leftovers) {
        EXPECT_FALSE(QFile::exists(folder + name)) << name.toStdString();
    }
    for (const QString& name : others
            + QStringList { QStringLiteral(".Config.xml.folder"), QStringLiteral(".Config.xml.linked"),
                QStringLiteral("Config.xml") }) {
        EXPECT_TRUE(QFileInfo::exists(folder + name)) << name.toStdString();
    }
}

TEST_F(ConfigStoreFixture, KeepsTheModificationTimeOfTheFileItLoaded)
{
    // Each file gets its own modification time, so the time Load reports shows which file it read.
    const QDateTime configTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    const QDateTime backupTime(QDate(2026, 2, 1), QTime(9, 30), Qt::UTC);
    Write(QStringLiteral("Config.xml"), GoodA);
    Write(QStringLiteral("Backup.xml"), GoodB);
    for (const auto& [name, time] : { std::pair { QStringLiteral("Config.xml"), configTime },
             std::pair { QStringLiteral("Backup.xml"), backupTime } }) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    TConfigStore store(folder);
    store.Load();
    EXPECT_EQ(store.LoadedFileTime(), configTime);

    Write(QStringLiteral("Config.xml"), Broken);
    // After Config.xml breaks, the reload reports the backup's time rather than Config.xml's fresh
    // one.
    store.Load();
    EXPECT_EQ(store.LoadedFileTime(), backupTime); // the fallback's own time
}

namespace {

using Step = FailingFileOperations::Step;

// Each save starts from Config.xml = GoodA and Backup.xml = OldBackup and writes GoodB.
struct SaveFailureCase
{
    const char* name;
    std::vector<FailingFileOperations::Fault> faults;
    QByteArray config; // what Config.xml holds afterwards
    QByteArray backup; // what Backup.xml holds afterwards
    // The message, with %C for Config.xml's path, %B for Backup.xml's and %F for the folder's.
    QString message;
    // chunk is passed to FailingFileOperations; the row that sets it to 7 expects partial reads
    // and writes to still yield complete files.
    size_t chunk = 0;
};

// Appended to backup failures whose document save still went through.
const QString BackupIsOlder
    = QStringLiteral("\nThe new document is saved, but the backup is older: it does not hold the version this save "
                     "replaced.");

QString BackupFailed(const char* reason)
{
    return QStringLiteral("Cannot write the backup '%B': ") + QLatin1String(reason) + BackupIsOlder;
}

QString DocumentFailed(const char* reason)
{
    return QStringLiteral("Cannot write the document '%C': ") + QLatin1String(reason);
}

// Used when only the folder sync after the rename failed, so the file named is already complete.
const QString FolderNotFlushed
    = QStringLiteral("the new file is in place, but its folder '%F' could not be flushed to disk: Input/output error");

// Each fault gives a step, a piece of file name telling which file it hits, an errno and, for
// reads and writes, the bytes that get through first, as the early-ending row's 30 of 72 shows. A
// backup fault before the rename, including one in reading Config.xml to copy it, leaves OldBackup
// while the document is still saved. A document fault before the rename leaves GoodA in both
// files. When both fail, both keep their old bytes and the message names both without the
// older-backup note.
std::vector<SaveFailureCase> SaveFailureCases()
{
    return {
        { "BackupOnAFullDiskStaysAsItWasAndTheDocumentIsSaved", { { Step::Write, ".Backup.xml.", ENOSPC, 10 } }, GoodB,
            OldBackup, BackupFailed("No space left on device") },
        { "BackupOverQuotaStaysAsItWas", { { Step::CreateTemporary, ".Backup.xml.", EDQUOT } }, GoodB, OldBackup,
            BackupFailed("Disk quota exceeded") },
        { "BackupFailingAtFsyncStaysAsItWas", { { Step::FileSync, ".Backup.xml.", EIO } }, GoodB, OldBackup,
            BackupFailed("Input/output error") },
        { "BackupFailingAtCloseStaysAsItWas", { { Step::Close, ".Backup.xml.", EIO } }, GoodB, OldBackup,
            BackupFailed("Input/output error") },
        { "ImmutableBackupRefusingTheRenameStaysAsItWas", { { Step::Rename, "/Backup.xml", EPERM } }, GoodB, OldBackup,
            BackupFailed("Operation not permitted") },
        { "BackupWhoseFolderCannotBeFlushedIsACompleteCopy", { { Step::FolderSync, "/Backup.xml", EIO } }, GoodB, GoodA,
            QStringLiteral("Cannot write the backup '%B': ") + FolderNotFlushed },
        { "ReadErrorOfTheDocumentLeavesTheBackupUntouched", { { Step::Read, "/Config.xml", EIO, 0 } }, GoodB, OldBackup,
            BackupFailed("'%C' cannot be read whole: Input/output error") },
        { "ShortReadThenReadErrorLeavesTheBackupUntouched", { { Step::Read, "/Config.xml", EIO, 30 } }, GoodB,
            OldBackup, BackupFailed("'%C' cannot be read whole: Input/output error") },
        { "DocumentEndingBeforeItsSizeLeavesTheBackupUntouched", { { Step::ReadEnd, "/Config.xml", 0, 30 } }, GoodB,
            OldBackup, BackupFailed("'%C' cannot be read whole: it ended after 30 of its 72 bytes") },
        { "UnreadableDocumentLeavesTheBackupUntouched", { { Step::Open, "/Config.xml", EACCES } }, GoodB, OldBackup,
            BackupFailed("'%C' cannot be read whole: Permission denied") },
        { "DocumentOnAFullDiskStaysByteIdentical", { { Step::Write, ".Config.xml.", ENOSPC, 10 } }, GoodA, GoodA,
            DocumentFailed("No space left on device") },
        { "DocumentOnAReadOnlyMountStaysByteIdentical", { { Step::CreateTemporary, ".Config.xml.", EROFS } }, GoodA,
            GoodA, DocumentFailed("Read-only file system") },
        { "DocumentFailingAtFsyncStaysByteIdentical", { { Step::FileSync, ".Config.xml.", EIO } }, GoodA, GoodA,
            DocumentFailed("Input/output error") },
        { "DocumentFailingAtCloseStaysByteIdentical", { { Step::Close, ".Config.xml.", EIO } }, GoodA, GoodA,
            DocumentFailed("Input/output error") },
        { "DocumentRenamedAcrossDevicesStaysByteIdentical", { { Step::Rename, "/Config.xml", EXDEV } }, GoodA, GoodA,
            DocumentFailed("Invalid cross-device link") },
        { "DocumentWhoseFolderCannotBeFlushedIsInPlaceAndReported", { { Step::FolderSync, "/Config.xml", EIO } }, GoodB,
            GoodA, QStringLiteral("Cannot write the document '%C': ") + FolderNotFlushed },
        { "FullDiskForBothKeepsBothAndNamesBoth",
            { { Step::Write, ".Backup.xml.", ENOSPC, 0 }, { Step::Write, ".Config.xml.", ENOSPC, 0 } }, GoodA,
            OldBackup,
            QStringLiteral("Cannot write the backup '%B': No space left on device\n")
                + DocumentFailed("No space left on device") },
        { "PartialReadsAndWritesStillGiveCompleteFiles", {}, GoodB, GoodA, QString(), 7 },
    };
}

// Joins the temporary folder fixture with one failure row per instance.
class SaveFailures : public ConfigStoreFixture, public ::testing::WithParamInterface<SaveFailureCase>
{ };

} // namespace

TEST_P(SaveFailures, LeaveOneCompleteDocumentAndSayWhatFailed)
{
    const SaveFailureCase& row = GetParam();
    ASSERT_EQ(GoodA.size(), 72); // the size the early-ending row names
    Write(QStringLiteral("Config.xml"), GoodA);
    Write(QStringLiteral("Backup.xml"), OldBackup);
    FailingFileOperations operations;
    // Faults are armed only after Load, so loading reads both files normally.
    TConfigStore store(folder, operations);
    store.Load();
    operations.faults = row.faults;
    operations.chunk = row.chunk;
    store.Config().Configuration().SetAutosave(3);

    // %F becomes the folder path without its trailing slash.
    QString expected = row.message;
    expected.replace(QStringLiteral("%C"), folder + QStringLiteral("Config.xml"))
        .replace(QStringLiteral("%B"), folder + QStringLiteral("Backup.xml"))
        .replace(QStringLiteral("%F"), dir.path());
    EXPECT_EQ(store.Save(), expected);
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), row.config);
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), row.backup);
    // Sorting by name makes the list comparable; only the two documents may remain.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { QStringLiteral("Backup.xml"), QStringLiteral("Config.xml") })); // no temporary file left
}

// Each instance is named after its row.
INSTANTIATE_TEST_SUITE_P(ConfigStore, SaveFailures, ::testing::ValuesIn(SaveFailureCases()),
    [](const ::testing::TestParamInfo<SaveFailureCase>& row) { return std::string(row.param.name); });

TEST_F(ConfigStoreFixture, SymbolicLinksAreWrittenThroughAndStayLinks)
{
    // Config.xml and Backup.xml become relative links into dotfiles. Load removes the leftover
    // beside the target, not beside the link, and Save writes the targets in place, so both names
    // stay links.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("dotfiles")));
    Write(QStringLiteral("dotfiles/zentrova.xml"), GoodA);
    Write(QStringLiteral("dotfiles/zentrova-backup.xml"), OldBackup);
    Write(QStringLiteral("dotfiles/.zentrova.xml.Ab12Cd"), "left by a crash");
    ASSERT_TRUE(QFile::link(QStringLiteral("dotfiles/zentrova.xml"), folder + QStringLiteral("Config.xml")));
    ASSERT_TRUE(QFile::link(QStringLiteral("dotfiles/zentrova-backup.xml"), folder + QStringLiteral("Backup.xml")));
    TConfigStore store(folder);
    store.Load();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("dotfiles/.zentrova.xml.Ab12Cd"))); // beside the target
    store.Config().Configuration().SetAutosave(3);
    EXPECT_EQ(store.Save(), QString());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("Config.xml")).isSymLink());
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("Backup.xml")).isSymLink());
    EXPECT_EQ(Read(QStringLiteral("dotfiles/zentrova.xml")), GoodB);
    EXPECT_EQ(Read(QStringLiteral("dotfiles/zentrova-backup.xml")), GoodA);
    EXPECT_EQ(QDir(folder + QStringLiteral("dotfiles")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { QStringLiteral("zentrova-backup.xml"), QStringLiteral("zentrova.xml") }));
}

TEST_F(ConfigStoreFixture, LinksThatCannotBeFollowedAreReportedAndLeftAsTheyAre)
{
    struct Case
    {
        const char* name;
        const char* configLink; // Config.xml as a link to this, else a file holding GoodA
        const char* backupLink; // Backup.xml as a link to this, else a file holding OldBackup
        QString message;
    };
    const Case cases[] = {
        { "DanglingBackup", nullptr, "gone.xml",
            BackupFailed("it is a symbolic link that cannot be followed: No such file or directory") },
        { "BackupInALoop", nullptr, "Backup.xml",
            BackupFailed("it is a symbolic link that cannot be followed: Too many levels of symbolic links") },
        { "DanglingDocument", "gone.xml", nullptr,
            DocumentFailed("it is a symbolic link that cannot be followed: No such file or directory") },
        { "DocumentInALoop", "Config.xml", nullptr,
            DocumentFailed("it is a symbolic link that cannot be followed: Too many levels of symbolic links") },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The folder is rebuilt for each row so no link from an earlier row survives.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const auto place = [this](const QString& name, const char* link, const QByteArray& bytes) {
            if (link) {
                ASSERT_TRUE(QFile::link(QString::fromLatin1(link), folder + name));
            } else {
                Write(name, bytes);
            }
        };
        place(QStringLiteral("Config.xml"), row.configLink, GoodA);
        // When Config.xml is the link, the backup file is seeded with GoodA, so the same GoodA
        // expectation fits every row whether or not a copy happened.
        place(QStringLiteral("Backup.xml"), row.backupLink, row.configLink ? GoodA : OldBackup);
        TConfigStore store(folder);
        store.Load();
        store.Config().Configuration().SetAutosave(3);
        QString expected = row.message;
        expected.replace(QStringLiteral("%C"), folder + QStringLiteral("Config.xml"))
            .replace(QStringLiteral("%B"), folder + QStringLiteral("Backup.xml"));
        EXPECT_EQ(store.Save(), expected);
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("Config.xml")).isSymLink(), row.configLink != nullptr);
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("Backup.xml")).isSymLink(), row.backupLink != nullptr);
        EXPECT_EQ(Read(QStringLiteral("Config.xml")), row.configLink ? QByteArray("<missing>") : GoodB);
        EXPECT_EQ(Read(QStringLiteral("Backup.xml")), row.backupLink ? QByteArray("<missing>") : GoodA);
        // QDir::Files skips links that cannot be followed, so the count is the number of plain
        // files, and any temporary file left behind would raise it.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0 + !row.configLink + !row.backupLink);
    }
}
