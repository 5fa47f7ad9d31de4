#include "app/config_store.h"
#include "config/config_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray GoodA
    = QByteArrayLiteral("<Config><Configuration><Autosave>1</Autosave></Configuration></Config>\r\n");
const QByteArray GoodB
    = QByteArrayLiteral("<Config><Configuration><Autosave>3</Autosave></Configuration></Config>\r\n");
const QByteArray Broken = QByteArrayLiteral("<Config><Configuration>");

struct ConfigStoreFixture : ::testing::Test
{
    QTemporaryDir dir;
    QString folder = dir.path() + QLatin1Char('/');

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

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
    EXPECT_EQ(Read(QStringLiteral("Backup.xml")), GoodA);
    EXPECT_EQ(Read(QStringLiteral("Config.xml")), GoodB);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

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
        EXPECT_EQ(Read(QStringLiteral("Config.xml")) != onDisk, row.written);
        EXPECT_EQ(Read(QStringLiteral("Backup.xml")) == onDisk, row.written);
        if (row.written) {
            EXPECT_EQ(Read(QStringLiteral("Config.xml")), store.Document().Markup());
        }
    }
}

TEST_F(ConfigStoreFixture, LoadRemovesOnlyTheTemporaryFilesOfInterruptedSaves)
{
    Write(QStringLiteral("Config.xml"), GoodA);
    const QStringList leftovers { QStringLiteral(".Config.xml.a1B2c3"), QStringLiteral(".Backup.xml.ZZZZZZ") };
    const QStringList others { QStringLiteral(".Config.xml.abcde"), QStringLiteral(".Config.xml.ab-cd!"),
        QStringLiteral("Config.xml.abcdef"), QStringLiteral(".Other.xml.abcdef"),
        QStringLiteral(".Config.xml.abcdefg") };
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
    store.Load();
    EXPECT_EQ(store.LoadedFileTime(), backupTime); // the fallback's own time
}
