#include "widgets/clock_label.h"

#include <QEvent>
#include <QPainter>

TClockLabel::TClockLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{ }

bool TClockLabel::BackgroundCurrent() const
{
    const QWidget* parent = parentWidget();
    return !m_background.isNull() && m_takenAt == mapTo(window(), QPoint())
        && (!parent || m_parentSize == parent->size());
}

void TClockLabel::Invalidate()
{
    m_background = QPixmap();
    setAttribute(Qt::WA_OpaquePaintEvent, false); // until a new picture is taken, what lies beneath paints itself
}

void TClockLabel::RequestBackground()
{
    if (m_requested) {
        return;
    }
    m_requested = true;
    // Not from a paint event: the window cannot draw itself while it is drawing.
    QMetaObject::invokeMethod(this, &TClockLabel::TakeBackground, Qt::QueuedConnection);
}

void TClockLabel::TakeBackground()
{
    m_requested = false;
    if (!isVisible() || BackgroundCurrent()) {
        return;
    }
    // The window draws this area as if the label were see-through, the label itself drawing nothing meanwhile.
    QWidget* top = window();
    const qreal ratio = devicePixelRatioF();
    QPixmap background(size() * ratio);
    background.setDevicePixelRatio(ratio);
    background.fill(Qt::transparent);
    const QPoint at = mapTo(top, QPoint());
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_taking = true;
    top->render(
        &background, QPoint(), QRegion(QRect(at, size())), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    m_taking = false;
    m_background = background;
    m_takenAt = at;
    m_parentSize = parentWidget() ? parentWidget()->size() : QSize();
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TClockLabel::paintEvent(QPaintEvent* event)
{
    if (m_taking) {
        return;
    }
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !m_background.isNull()) {
        QPainter painter(this); // clipped to the area being repainted
        painter.drawPixmap(QPoint(), m_background);
    }
    if (!BackgroundCurrent()) {
        RequestBackground();
    }
    QLabel::paintEvent(event);
}

void TClockLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
    case QEvent::ParentChange:
        Invalidate();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

void TClockLabel::moveEvent(QMoveEvent* event)
{
    Invalidate();
    QLabel::moveEvent(event);
}

void TClockLabel::resizeEvent(QResizeEvent* event)
{
    Invalidate();
    QLabel::resizeEvent(event);
}
