// The ringing window under a window manager (openbox on a private X server): above the main window without taking
// the focus from it, and answerable by a real click while the Alarm dialog and a message box wait.
#include "alarms/ui/alarm_form.h"
#include "alarms/ui/alarm_shown_form.h"
#include "support/fake_prompt_service.h"
#include "support/test_application.h"
#include "support/widget_tests_on_x.h"
#include "support/window_manager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Asks xdotool for the window that the window manager reports as active. The decimal id it prints
// is trimmed of its trailing newline, so it can be compared with QString::number(winId()).
QString ActiveWindow()
{
    return RunXTool(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") }).trimmed();
}

// Clicks through the X server rather than through Qt events. The widget's centre is mapped to
// screen coordinates, and mousemove --sync waits for the pointer to arrive before the left-button
// click, so the click lands where the window manager placed the widget.
void Click(const QWidget& widget)
{
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    RunXTool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
            QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1") });
}

struct RingingOnX : ::testing::Test
{
    // The window manager starts first on the test's display, and a nonempty result is its error
    // message. The main window is then shown, waited for and activated, so each test begins with
    // the main window holding the focus.
    void SetUp() override
    {
        const QString error = manager.Start(qgetenv("DISPLAY"));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        mainForm.setWindowTitle(QStringLiteral("Zentrova"));
        mainForm.resize(615, 421);
        mainForm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainForm, 30000));
        RunXTool(QStringLiteral("xdotool"),
            { QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(mainForm.winId()) });
    }

    // The callback records whether the answer was a snooze and then drops the window, as the
    // ringing list does. The returned reference is valid only until an answer arrives.
    TAlarmShownForm& Ring()
    {
        window = forms.Create([this](bool snoozed) {
            answers.push_back(snoozed);
            window.reset();
        });
        window->ShowRinging(QStringLiteral("Tea"), QStringLiteral("08:00:00"));
        return dynamic_cast<TAlarmShownForm&>(*window);
    }

    WindowManager manager;
    QWidget mainForm;
    // forms is built from mainForm, so mainForm must be declared before it. Members are destroyed
    // in reverse order, so window goes before forms and mainForm.
    TAlarmShownForms forms { mainForm };
    std::unique_ptr<TAlarmWindow> window;
    std::vector<bool> answers;
};

TEST_F(RingingOnX, AboveTheMainWindowWithoutTakingTheFocus)
{
    const QString main = QString::number(mainForm.winId());
    static_cast<void>(
        QTest::qWaitFor([&] { return ActiveWindow() == main; }, 10000)); // compared below, with both values shown
    ASSERT_EQ(ActiveWindow(), main);
    TAlarmShownForm& form = Ring();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
    const QString ringing = QString::number(form.winId());
    // The ringing window can be exposed before the window manager lists it, so the test waits for
    // it to appear in the stacking order. The 300 ms wait after that lets any restacking settle
    // before the order is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return StackingOrder().contains(ringing); }, 10000));
    QTest::qWait(300);
    const QStringList order = StackingOrder();
    // A larger index in the stacking order is taken to mean higher on screen. Both the ringing
    // window's position and the main window's position come from the same list.
    EXPECT_GT(order.indexOf(ringing), order.indexOf(main)) << order.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(ActiveWindow(), main);
    // Typing goes on into the main window and does not answer the alarm.
    RunXTool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    QTest::qWait(300);
    EXPECT_TRUE(answers.empty());
    // Only the real click answers the alarm. Stop is recorded as false, meaning not snoozed.
    Click(*form.StopButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, 10000));
    EXPECT_EQ(answers, std::vector<bool> { false });
}

// The urgency hint, which the window manager keeps in the window's _NET_WM_STATE.
TEST_F(RingingOnX, AsksForAttention)
{
    TAlarmShownForm& form = Ring();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
    const QStringList state = { QStringLiteral("-id"), QString::number(form.winId()), QStringLiteral("_NET_WM_STATE") };
    EXPECT_TRUE(QTest::qWaitFor(
        [&state] {
            // The urgency hint shows up as _NET_WM_STATE_DEMANDS_ATTENTION in the property that
            // xprop prints.
            return RunXTool(QStringLiteral("xprop"), state).contains(QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION"));
        },
        10000));
    form.StopButton()->click(); // the answer reaches the list after the click's handler has returned
    EXPECT_TRUE(QTest::qWaitFor([this] { return !answers.empty(); }, 10000));
}

// The loops are nested. dialog.Run runs its own loop, and the first single shot opens a
// window-modal box with a further loop. The second single shot rings inside that loop, so the
// click arrives while both modal windows wait. Rejecting the box and then the dialog unwinds the
// loops, and Run returns.
TEST_F(RingingOnX, AnswerableWhileTheDialogAndAMessageBoxAreOpen)
{
    FakePromptService prompts;
    TAlarmForm dialog(prompts, QString(), &mainForm);
    QTimer::singleShot(0, [&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Delete?"),
            QMessageBox::Yes | QMessageBox::No, &mainForm);
        box.setWindowModality(Qt::WindowModal);
        QTimer::singleShot(0, [&] {
            TAlarmShownForm& form = Ring();
            // If the window never appears, nothing is clicked, but the box is still rejected. The
            // loops then unwind and the final check fails instead of hanging.
            if (QTest::qWaitForWindowExposed(&form, 30000)) {
                QTest::qWait(300);
                Click(*form.SnoozeButton());
                EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.empty(); }, 10000));
            }
            box.reject();
        });
        box.exec();
        dialog.reject();
    });
    dialog.Run(TAlarmSettings {});
    // Snooze is recorded as true.
    EXPECT_EQ(answers, std::vector<bool> { true });
}

} // namespace

int main(int argc, char** argv)
{
    return RunWidgetTestsOnPrivateXServer(argc, argv);
}
