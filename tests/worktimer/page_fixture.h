#pragma once

#include "support/fake_process_list.h"
#include "support/main_form_harness.h"
#include "support/test_application.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/ui/work_timer_plug.h"
#include "worktimer/work_timer.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The main window with the real Work Timer page over a document of the test, offscreen, on the fake clock, fake
// prompts and a fake process list.
struct WorkTimerPageFixture : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    FakeProcessList processes;
    ProcessList* processSource = &processes; // what Build gives the page: the fake, or the real /proc
    std::unique_ptr<TProcessControl> control;
    TActivityRecency mouse;
    TActivityRecency keyboard;
    std::unique_ptr<TWorkTimer> timer;
    TWorkTimerPage* page = nullptr;

    static QByteArray Document(const QByteArray& projects, const QByteArray& apps = {})
    {
        return "<Config><WorkTime>" + projects
            + "</WorkTime><Configuration><LastActivePage>0</LastActivePage>"
              "<StoreLastActive>0</StoreLastActive><MinimizeToTray>0</MinimizeToTray>"
              "<MinimizeOnStartup>0</MinimizeOnStartup><Autosave>0</Autosave><NavigationBar>1</NavigationBar>"
              "<StatusBar>1</StatusBar><Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</AutoStart></"
              "Configuration><AppDB>"
            + apps + "</AppDB></Config>";
    }

    // Loads the projects, makes the window and shows it (the first showing runs).
    void Start(const QByteArray& projects, const QByteArray& apps = {})
    {
        ASSERT_TRUE(Load(Document(projects, apps)));
        Build(true);
    }

    // Makes the window over the document loaded; shows it if asked.
    void Build(bool show)
    {
        control = std::make_unique<TProcessControl>(*processSource, clock);
        timer = std::make_unique<TWorkTimer>(
            [this] { return store.Config().WorkTime(); }, clock, *control, mouse, keyboard);
        TPageList pages = PlaceholderPages();
        auto workPage = std::make_unique<TWorkTimerPage>(
            *timer, *control, prompts, [this] { return store.Config().AppDB(); }, activity);
        page = workPage.get();
        pages[0] = std::move(workPage);
        Create(std::move(pages), false, [this](MainFormHarness& h) {
            PlugWorkTimer(*h.shell, *timer, *page, [this] { return store.LoadedFileTime(); });
        });
        if (show) {
            form->show();
        }
    }

    void TearDown() override { form.reset(); }

    void Tick()
    {
        clock.Advance(1000);
        mainTick->Tick();
    }

    TXMLProjectType Project(int index) const { return store.Config().WorkTime().Items(index); }

    template <typename T> T* Child(const QString& name) const { return form->findChild<T*>(name); }
    void Select(int row) { page->WorkPrjLV()->setCurrentRow(row); }

    // Runs answer once the next modal dialog is open (answer closes it).
    static void WhenModal(std::function<void(QWidget* dialog)> answer)
    {
        QTimer::singleShot(0, [answer = std::move(answer)] { answer(QApplication::activeModalWidget()); });
    }
    static void Click(QWidget* dialog, const char* button)
    {
        ASSERT_NE(dialog, nullptr);
        auto* target = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        target->click();
    }
};
