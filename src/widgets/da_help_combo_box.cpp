#include "widgets/da_help_combo_box.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <cmath>

TDaHelpComboBox::TDaHelpComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &TDaHelpComboBox::EnterText);
    // Enter on a text the list holds also activates its item, just before or after returnPressed: an activation
    // that no Enter of the same moment explains came from the list itself.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_enteredNow) {
            return;
        }
        m_pendingItem = index;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_pendingItem >= 0) {
                    setEditText(itemText(m_pendingItem));
                    EnterText();
                }
            },
            Qt::QueuedConnection);
    });
}

QSize TDaHelpComboBox::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    if (minimumWidth() == maximumWidth()) {
        size.setWidth(minimumWidth());
    }
    return size;
}

void TDaHelpComboBox::SetNotifyText(const QString& text)
{
    lineEdit()->setPlaceholderText(text);
}

QString TDaHelpComboBox::NotifyText() const
{
    return lineEdit()->placeholderText();
}

int TDaHelpComboBox::NotifyTextWidth() const
{
    // The line edit draws the prompt inside its text margins and a margin of 2 pixels on each side; the style puts
    // the frame and the arrow around the line edit.
    constexpr int LineEditSideMargins = 2 * 2;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int around = option.rect.width() - field.width();
    const QMargins margins = lineEdit()->textMargins();
    const auto text = static_cast<int>(std::ceil(QFontMetricsF(lineEdit()->font()).horizontalAdvance(NotifyText())));
    return text + LineEditSideMargins + margins.left() + margins.right() + around;
}

void TDaHelpComboBox::EnterText()
{
    m_pendingItem = -1;
    m_enteredNow = true;
    QMetaObject::invokeMethod(
        this, [this] { m_enteredNow = false; }, Qt::QueuedConnection);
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
