// The Qt file choice's "Applications" filter: folders and the files the user may execute, chosen first.
#include "app/ui/qt_prompt_service.h"
#include "support/test_application.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void MakeFile(const QString& path, QFileDevice::Permissions permissions)
{
    QFile file(path);
    // The file is created empty and only then given its permissions, so a file made without the
    // owner's write bit can still be opened for writing first.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

// The names the dialog offers in folder once its model has read it (a name the name filter rejects shows greyed).
QStringList Listed(QFileDialog* dialog, const QString& folder)
{
    auto* files = qobject_cast<QFileSystemModel*>(dialog->proxyModel()->sourceModel());
    // The spy is set up before index() is asked for the folder, so a load that index() sets off
    // and that ends quickly is still caught.
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    const QModelIndex source = files->index(folder);
    // A folder that already has rows is not waited for; an empty one is waited for up to 5 s, and
    // the listing that follows may still be empty.
    if (files->rowCount(source) == 0) {
        loaded.wait(5000);
    }
    const QModelIndex shown = dialog->proxyModel()->mapFromSource(source);
    QStringList names;
    for (int row = 0; row < dialog->proxyModel()->rowCount(shown); ++row) {
        const QModelIndex item = dialog->proxyModel()->index(row, 0, shown);
        // Names the current filter rejects stay in the model but are disabled, so they are left
        // out here.
        if (item.flags().testFlag(Qt::ItemIsEnabled)) {
            names << item.data().toString();
        }
    }
    // Sorted so that the checks do not depend on the order the dialog shows.
    names.sort();
    return names;
}

} // namespace

TEST(QtPromptServiceTest, ApplicationsListFoldersAndExecutablesFirst)
{
    EnsureApplication<QApplication>();
    QTemporaryDir dir;
    const QFileDevice::Permissions readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    MakeFile(dir.path() + QStringLiteral("/tool"), readable | QFileDevice::ExeOwner);
    MakeFile(dir.path() + QStringLiteral("/notes.txt"), readable);
    MakeFile(dir.path() + QStringLiteral("/game.exe"), readable);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    QStringList asApplications;
    QStringList asWine;
    QStringList filters;
    // The zero-delay timer fires only once the modal loop of ChooseOpenFile runs, so the dialog is
    // open and active when it is looked at.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        asApplications = Listed(dialog, dir.path());
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(1);
        Q_EMIT types->activated(1); // as the user's choice does
        Q_EMIT types->textActivated(types->itemText(1));
        QCoreApplication::processEvents(); // the model sorts and filters anew once events run
        asWine = Listed(dialog, dir.path());
        // Rejecting ends the modal loop, so ChooseOpenFile returns with no file chosen.
        dialog->reject();
    });
    QtPromptService prompts;
    const std::optional<QString> chosen = prompts.ChooseOpenFile(
        { QStringLiteral("Browse"), dir.path(), { QStringLiteral("Applications (*.exe)") }, true });
    EXPECT_FALSE(chosen.has_value());
    // The service puts "Applications (*)" before the given filter, which is why index 1 above is
    // the *.exe choice.
    EXPECT_EQ(filters, QStringList({ QStringLiteral("Applications (*)"), QStringLiteral("Applications (*.exe)") }));
    // Under the first filter, notes.txt and game.exe lack the owner's execute bit, so only the
    // folder and tool remain.
    EXPECT_EQ(asApplications, QStringList({ QStringLiteral("sub"), QStringLiteral("tool") }));
    EXPECT_EQ(asWine, QStringList({ QStringLiteral("game.exe"), QStringLiteral("sub") }));
}
