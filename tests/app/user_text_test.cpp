// The frame's labels that show what the user typed or the document holds (names, titles, paths) show it as plain
// text: tags and ampersands as typed, never bold or italic (offscreen).
#include "app/main_form_fixture.h"
#include "app/ui/qt_prompt_service.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

const QString Typed = QStringLiteral("<b>x</b> & <i>y</i>");

struct ShownLabel
{
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

// What the label showed: read while a modal box is open, the box then closed.
ShownLabel Read(const QLabel* label)
{
    return label ? ShownLabel { label->textFormat(), label->text() } : ShownLabel { Qt::AutoText, QString() };
}

ShownLabel ReadModalBox(const std::function<void()>& open, const char* labelName)
{
    ShownLabel shown;
    QTimer::singleShot(0, [&shown, labelName] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = Read(labelName ? box->findChild<QLabel*>(QString::fromLatin1(labelName)) : box->findChild<QLabel*>());
        box->reject();
    });
    open();
    return shown;
}

struct UserTextTest : FramePartsTest
{ };

} // namespace

TEST_F(UserTextTest, LabelsShowUserTextAsTyped)
{
    Start(Base);
    QtPromptService boxes;
    boxes.SetParent(form.get());
    const struct
    {
        const char* name;
        std::function<ShownLabel()> show;
    } labels[] = {
        { "StatusLine",
            [&] {
                form->ShowStatusText(Typed);
                return Read(form->findChild<QLabel*>(QStringLiteral("StatusText")));
            } },
        { "MessageBox",
            [&] {
                return ReadModalBox(
                    [&] {
                        boxes.Ask(
                            QStringLiteral("Error"), Typed, PromptService::Icon::Error, PromptService::Buttons::Ok);
                    },
                    "qt_msgbox_label");
            } },
        { "InputBoxPrompt",
            [&] {
                return ReadModalBox(
                    [&] { (void)boxes.InputText(QStringLiteral("New program"), Typed, QString()); }, nullptr);
            } },
    };
    for (const auto& label : labels) {
        SCOPED_TRACE(label.name);
        const ShownLabel shown = label.show();
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.text, Typed);
    }
}
