#include "widgets/clock_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

TClockLabel::TClockLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{ }

void TClockLabel::SetTime(const QString& text)
{
    const QString before = this->text();
    if (text == before) {
        return;
    }
    const QRect changed = ChangedArea(before, text);
    if (changed.isEmpty()) {
        setText(text);
        NotifySlot();
        return;
    }
    // QLabel repaints all of itself on a new text; here only the area whose pixels differ is repainted.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(changed);
    NotifySlot();
}

void TClockLabel::NotifySlot()
{
    if (auto* slot = qobject_cast<TClockSlot*>(parentWidget())) {
        slot->LabelChanged();
    }
}

QRect TClockLabel::ChangedArea(const QString& before, const QString& after) const
{
    // Only a plain centred line whose every unchanged character keeps its place: the same length, the same width,
    // and the same width up to the end of the changed characters.
    if (before.size() != after.size() || textFormat() == Qt::RichText || wordWrap() || before.contains(u'\n')
        || indent() > 0 || !pixmap().isNull() || !(alignment() & Qt::AlignHCenter)) {
        return {};
    }
    qsizetype first = 0;
    while (first < before.size() && before[first] == after[first]) {
        ++first;
    }
    qsizetype last = before.size() - 1;
    while (last > first && before[last] == after[last]) {
        --last;
    }
    const QFontMetricsF metrics(font());
    const qreal width = metrics.horizontalAdvance(before);
    const qreal end = metrics.horizontalAdvance(before.left(last + 1));
    if (width != metrics.horizontalAdvance(after) || end != metrics.horizontalAdvance(after.left(last + 1))) {
        return {};
    }
    // Where the centred line starts; widened by the glyphs' overhang and a pixel of rounding either way.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const qreal left = area.x() + (area.width() - width) / 2;
    const int overhang
        = static_cast<int>(std::ceil(std::max({ qreal(0), -metrics.minLeftBearing(), -metrics.minRightBearing() })))
        + 2;
    const int from = static_cast<int>(std::floor(left + metrics.horizontalAdvance(before.left(first)))) - overhang;
    const int to = static_cast<int>(std::ceil(left + end)) + overhang;
    return QRect(QPoint(from, 0), QPoint(to, height() - 1)).intersected(rect());
}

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
        Invalidate();
        NotifySlot();
        break;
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

TClockSlot::TClockSlot(TClockLabel* label, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    m_label->setParent(this);
    setSizePolicy(m_label->sizePolicy());
}

QSize TClockSlot::sizeHint() const
{
    m_hint = m_label->sizeHint();
    return m_hint;
}

QSize TClockSlot::minimumSizeHint() const
{
    m_minimumHint = m_label->minimumSizeHint();
    return m_minimumHint;
}

void TClockSlot::LabelChanged()
{
    if (m_label->sizeHint() != m_hint || m_label->minimumSizeHint() != m_minimumHint) {
        updateGeometry();
    }
}

bool TClockSlot::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        LabelChanged();
        return true;
    }
    return QWidget::event(event);
}

void TClockSlot::resizeEvent(QResizeEvent* event)
{
    m_label->setGeometry(rect());
    QWidget::resizeEvent(event);
}
