#pragma once

#include <QLabel>

// A text that looks and acts like a link: blue (gray while disabled), underlined, a hand cursor; a left click (or Space
// or Enter when it has the focus) reports Clicked.
class TLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLinkLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
