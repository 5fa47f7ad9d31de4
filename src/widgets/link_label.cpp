/*
 * Turns a QLabel into a link: the constructor sets its look and tab focus, and each event handler
 * turns a finished left click or an activation key into Clicked, passing every other event on to
 * QLabel.
 */
#include "widgets/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    colours.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
    setPalette(colours);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the label, so a press dragged off the label and released
    // elsewhere is not a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT Clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT Clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}
