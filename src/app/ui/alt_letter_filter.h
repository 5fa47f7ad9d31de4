#pragma once

#include <QObject>

// Installed on the application: an Alt+letter that no shortcut took is dropped before a text field types the
// letter. X11 delivers such a key with its text, and a line edit, spin box or text edit inserts it; in a dialog,
// where the main window's menu mnemonics cannot be reached, Alt+G would put a "g" into the focused field.
class TAltLetterFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
