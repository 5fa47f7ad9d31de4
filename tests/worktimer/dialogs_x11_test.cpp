// The work timers' dialogs open over the middle of the main window under a window manager (openbox on a private X
// server).
#include "config/config_document.h"
#include "support/fake_activity_monitor.h"
#include "support/fake_clock.h"
#include "support/fake_process_list.h"
#include "support/fake_prompt_service.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager.h"
#include "worktimer/activity_recency.h"
#include "worktimer/process_control.h"
#include "worktimer/ui/work_timer_page.h"
#include "worktimer/work_timer.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(WorkTimerDialogsOnX11, TheEditorOpensOverTheMiddleOfTheMainWindow)
{
    WindowManager manager;
    // Start takes the display named by DISPLAY and returns an empty string on success; otherwise
    // the assertion prints the text it returns.
    const QString error = manager.Start(qgetenv("DISPLAY"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const auto document = TConfigDocument::FromBytes("<Config><WorkTime/></Config>");
    FakeClock clock;
    FakeProcessList processes;
    TProcessControl control(processes, clock);
    TActivityRecency mouse;
    TActivityRecency keyboard;
    // The timer reads its projects through the lambda on each call, so the document must outlive
    // both the timer and the page.
    TWorkTimer timer([&document] { return document->Root().WorkTime(); }, clock, control, mouse, keyboard);
    FakePromptService prompts;
    const FakeActivityMonitor activity;
    QWidget mainForm;
    mainForm.setWindowTitle(QStringLiteral("Zentrova"));
    // Once added to the window's layout, the page belongs to mainForm; the raw pointer stays valid
    // while mainForm lives.
    auto* page = new TWorkTimerPage(
        timer, control, prompts, [&document] { return document->Root().AppDB(); }, activity);
    (new QVBoxLayout(&mainForm))->addWidget(page);
    mainForm.setGeometry(150, 120, 615, 421);
    mainForm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainForm, 30000));

    QRect dialog;
    // The test reads the dialog's frame only after NewWorkTimer has returned, so the editor is
    // modal. The check is queued to run inside the editor's own loop, where it records the
    // editor's frame and closes it so that NewWorkTimer can return.
    QTimer::singleShot(0, [&dialog] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor, 30000));
        dialog = editor->frameGeometry();
        editor->close();
    });
    page->NewWorkTimer();
    // Frame centres are compared, so both windows' decorations count. A dialog centre 13 px to the
    // right and 20 px lower gives 33 and passes; 25 and 20 would give 45 and fail.
    const QPoint offset = dialog.center() - mainForm.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 40) << "dialog " << dialog.x() << "," << dialog.y() << " main "
                                            << mainForm.frameGeometry().x() << "," << mainForm.frameGeometry().y();
}

int main(int argc, char** argv)
{
    // Every test here runs through the helper for a private X server rather than a plain gtest
    // main.
    return RunWidgetTestsOnPrivateXServer(argc, argv);
}
