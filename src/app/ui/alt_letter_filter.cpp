#include "app/ui/alt_letter_filter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool TakesTypedText(const QObject* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget);
}

} // namespace

bool TAltLetterFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches a widget only when no shortcut matched it: the dialog's own mnemonics have run by now.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Ctrl+Alt stands for AltGr on some keyboards and types characters: only Alt, perhaps with Shift, is dropped.
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held != Qt::AltModifier) {
        return false;
    }
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() && TakesTypedText(watched);
}
