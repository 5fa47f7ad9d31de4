#include "widgets/da_help_combo_box.h"

#include <QLineEdit>

TDaHelpComboBox::TDaHelpComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &TDaHelpComboBox::EnterText);
    connect(this, &QComboBox::activated, this, [this](int index) {
        setEditText(itemText(index));
        EnterText();
    });
}

void TDaHelpComboBox::SetNotifyText(const QString& text)
{
    lineEdit()->setPlaceholderText(text);
}

QString TDaHelpComboBox::NotifyText() const
{
    return lineEdit()->placeholderText();
}

void TDaHelpComboBox::EnterText()
{
    m_lastEntered = currentText();
    if (m_lastEntered.isEmpty()) {
        return;
    }
    if (findText(m_lastEntered, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        addItem(m_lastEntered);
    }
    Q_EMIT TextEntered(m_lastEntered);
}

void TDaHelpComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (m_lastEntered.isEmpty()) {
        clearEditText();
    }
}

void TDaHelpComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    setEditText(m_lastEntered);
}
