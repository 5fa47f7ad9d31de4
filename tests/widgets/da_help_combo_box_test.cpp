/*
 * Drives TDaHelpComboBox as a user would. Enter sets the edit text, presses Return and processes
 * events, and a QSignalSpy records each TextEntered. The tests expect every Return with text to be
 * reported, repeats included, with the history holding each question once. A chosen history row is
 * reported again, and an empty entry reports nothing and clears LastEntered.
 */
#include "widgets/da_help_combo_box.h"

#include "support/test_application.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct HelpBoxTest : ::testing::Test
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }
    TDaHelpComboBox box;
    QSignalSpy entered { &box, &TDaHelpComboBox::TextEntered };

    void Enter(const QString& text)
    {
        box.setEditText(text);
        QTest::keyClick(&box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(HelpBoxTest, EnterReportsTheQuestionAndRemembersItOnce)
{
    box.SetNotifyText(QStringLiteral("Type a question for help"));
    EXPECT_EQ(box.lineEdit()->placeholderText(), QStringLiteral("Type a question for help"));
    // The box is editable, since it has a line edit with a placeholder, so this expects it to have
    // no completer: typed text is not completed from the history.
    EXPECT_FALSE(box.isEditable() && box.completer());
    Enter(QStringLiteral("autostart"));
    Enter(QStringLiteral("autostart"));
    ASSERT_EQ(entered.count(), 2);
    EXPECT_EQ(entered.at(0).at(0).toString(), QStringLiteral("autostart"));
    // Two reports of autostart but one history row: a repeated question is not stored twice.
    EXPECT_EQ(box.count(), 1);
}

TEST_F(HelpBoxTest, ChoosingARememberedQuestionSearchesAgain)
{
    Enter(QStringLiteral("alarm"));
    Enter(QStringLiteral("clock"));
    // activated is emitted by hand for row 0, which is expected to hold the first question, alarm.
    Q_EMIT box.activated(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(entered.count(), 3);
    EXPECT_EQ(entered.at(2).at(0).toString(), QStringLiteral("alarm"));
}

TEST_F(HelpBoxTest, AnEmptyTextSearchesNothingAndClearsTheRememberedOne)
{
    Enter(QStringLiteral("alarm"));
    Enter(QString());
    EXPECT_EQ(entered.count(), 1);
    EXPECT_TRUE(box.LastEntered().isEmpty());
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&box, &out);
    EXPECT_TRUE(box.currentText().isEmpty()); // the grey prompt shows again
}

} // namespace
