// Clicks go through the window system, where a modal box blocks the windows it should.
#define QTEST_QPA_MOUSE_HANDLING

#include "alarms/ui/alarm_form.h"
#include "alarms/ui/alarm_shown_form.h"
#include "page_fixture.h"
#include "support/fake_prompt_service.h"
#include "support/test_application.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// WithApplication is a base class, and bases are constructed before members. The QApplication
// therefore exists before mainForm and forms are built.
struct RingingWindow : ::testing::Test, WithApplication
{
    // A window from the factory, shown; answers land in answer once events are processed.
    void Open()
    {
        window = forms.Create([this](bool snoozed) {
            answers.push_back(snoozed);
            window.reset(); // the list destroys the window in its answer
        });
        window->ShowRinging(QStringLiteral("Tea"), QStringLiteral("08:00:00"));
        // The factory returns the TAlarmWindow interface. The tests need the form's own accessors,
        // so the pointer is cast and checked for null.
        form = dynamic_cast<TAlarmShownForm*>(window.get());
        ASSERT_NE(form, nullptr);
    }

    QWidget mainForm;
    TAlarmShownForms forms { mainForm };
    std::unique_ptr<TAlarmWindow> window;
    TAlarmShownForm* form = nullptr;
    std::vector<bool> answers;
};

TEST_F(RingingWindow, ShowsTitleAndTimeAndHasNoParent)
{
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Alarm"));
    EXPECT_EQ(form->StatusLabel()->text(), QStringLiteral("Tea"));
    EXPECT_EQ(form->CrTimeLabel()->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(form->parent(), nullptr);
    // The window stays on top yet is shown without activating. It is drawn above the other windows
    // but takes no focus from them.
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(form->StopButton()->isDefault());
}

// The title contains markup and an ampersand. It must be shown as plain text, exactly as typed.
TEST_F(RingingWindow, ShowsATitleWithTagsAsTyped)
{
    Open();
    const QString title = QStringLiteral("<b>Tea</b> & <i>biscuits</i>");
    form->ShowRinging(title, QStringLiteral("08:00:00"));
    EXPECT_EQ(form->StatusLabel()->text(), title);
    EXPECT_EQ(form->StatusLabel()->textFormat(), Qt::PlainText);
}

struct AnswerCase
{
    const char* name;
    std::function<void(TAlarmShownForm&)> act;
    bool snoozed;
};

// For each way of answering, a fresh window is opened and made active so keys reach it. The window
// must hide, a second answer must be ignored, exactly one answer must be recorded, and the
// callback must have destroyed the window. Escape and Snooze snooze, while Enter, Stop and closing
// stop.
TEST_F(RingingWindow, EveryWayOfAnswering)
{
    const AnswerCase cases[] = {
        { "Escape", [](TAlarmShownForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, true },
        { "Enter", [](TAlarmShownForm&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, false },
        { "SnoozeButton", [](TAlarmShownForm& f) { f.SnoozeButton()->click(); }, true },
        { "StopButton", [](TAlarmShownForm& f) { f.StopButton()->click(); }, false },
        { "TitleBarClose", [](TAlarmShownForm& f) { f.close(); }, false },
    };
    for (const AnswerCase& c : cases) {
        answers.clear();
        Open();
        QApplication::setActiveWindow(form);
        c.act(*form);
        EXPECT_FALSE(form->isVisible()) << c.name;
        // The second click comes before processEvents. Once the queued answer is delivered, the
        // window is destroyed and form dangles until the next Open.
        form->StopButton()->click(); // a second answer is ignored
        // The answers are delivered after the click handler returns, so events must be processed
        // before they are counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0], c.snoozed) << c.name;
        EXPECT_EQ(window, nullptr) << c.name;
    }
}

// The ringing window takes clicks while the Alarm dialog and a message box, both modal to the main window, wait.
TEST_F(RingingWindow, AnswerableWhileTheDialogAndAMessageBoxAreOpen)
{
    mainForm.show();
    FakePromptService prompts;
    TAlarmForm dialog(prompts, QString(), &mainForm);
    bool clicked = false;
    bool childClicked = false;
    QTimer::singleShot(0, [&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("?"),
            QMessageBox::Yes | QMessageBox::No, &mainForm);
        box.setWindowModality(Qt::WindowModal);
        QTimer::singleShot(0, [&] {
            Open();
            // With QTEST_QPA_MOUSE_HANDLING the click goes through the window system. Modal
            // blocking therefore applies here as it would for a user.
            QTest::mouseClick(form->StopButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            clicked = answers.size() == 1;
            // The control: a window parented to the main window is blocked by the same boxes.
            QDialog child(&mainForm);
            QPushButton button(&child);
            QObject::connect(&button, &QPushButton::clicked, [&] { childClicked = true; });
            child.show();
            QTest::mouseClick(&button, Qt::LeftButton);
            // Rejecting the box ends the inner exec, and dialog.reject then lets Run return.
            box.reject();
        });
        box.exec();
        dialog.reject();
    });
    dialog.Run(TAlarmSettings {});
    // Any answer still queued is delivered before the flags are checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(childClicked);
    EXPECT_EQ(answers, std::vector<bool> { false });
}

} // namespace
