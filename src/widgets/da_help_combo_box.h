#pragma once

#include <QComboBox>

// The box for typed help questions: a grey prompt while empty, no completion, and a drop-down list of the
// questions entered since the program started. Enter, or a question chosen from the list, reports the text.
class TDaHelpComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TDaHelpComboBox(QWidget* parent = nullptr);

    void SetNotifyText(const QString& text);
    QString NotifyText() const;
    // The width at which the whole prompt shows, unelided, in this box's style and font.
    int NotifyTextWidth() const;
    const QString& LastEntered() const { return m_lastEntered; }
    // What Enter does: remembers the box's text, adds it to the list once and reports it when not empty.
    void EnterText();
    // A fixed width is what it asks for, so that a menu bar gives it all of it as its corner widget.
    QSize sizeHint() const override;

Q_SIGNALS:
    void TextEntered(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_lastEntered;
    int m_pendingItem = -1;
    bool m_enteredNow = false;
};
