/*
 * Draws the diagonal stripe pattern once. Each Animate call paints two copies of it, shifted by
 * m_x, into a separate bitmap, and paintEvent only copies that bitmap to the screen. The frame
 * widget paints the cream ground and the navy border and holds the strip 2 pixels inside.
 */
#include "timesync/ui/sync_progress_strip.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int StripePeriod = 10; // divides the width, so the pattern joins seamlessly at its edges
constexpr int Border = 2;
const QColor Navy(0, 0, 128);
const QColor Sky(120, 160, 240);
const QColor Cream(255, 251, 240);

// Diagonal stripes with softened edges.
QImage DrawPattern()
{
    QImage pattern(TSyncProgressStrip::StripWidth, TSyncProgressStrip::StripHeight, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y) {
        for (int x = 0; x < pattern.width(); ++x) {
            // Adding the height keeps the sum positive, since y is below it. The phase is constant
            // wherever x − y is, so the stripes run down to the right.
            const int phase = (x + pattern.height() - y) % StripePeriod;
            // 0 at the middle of a navy band, 1 at the middle of a light one.
            const double light = std::abs(phase - StripePeriod / 2.0) / (StripePeriod / 2.0);
            // Phase 0 gives light 1, so t is clamped to 0 and the pixel is pure Navy. Phase 5
            // gives t 1, pure Sky. Phase 3 gives t 0.66, a soft edge.
            const double t = std::clamp((1.0 - light) * 1.6 - 0.3, 0.0, 1.0);
            pattern.setPixelColor(x, y,
                QColor::fromRgbF(Navy.redF() + (Sky.redF() - Navy.redF()) * t,
                    Navy.greenF() + (Sky.greenF() - Navy.greenF()) * t,
                    Navy.blueF() + (Sky.blueF() - Navy.blueF()) * t));
        }
    }
    return pattern;
}

} // namespace

TSyncProgressStrip::TSyncProgressStrip(QWidget* parent)
    : QWidget(parent)
    , m_pattern(DrawPattern())
    , m_bitmap(m_pattern.copy())
{
    setObjectName(QStringLiteral("SyncAni"));
    setFixedSize(StripWidth, StripHeight);
    // paintEvent covers every pixel with the bitmap, so no background is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSyncProgressStrip::Animate()
{
    {
        QPainter painter(&m_bitmap);
        painter.drawImage(m_x, 0, m_pattern);
        // The second copy fills the gap left of m_x. Since 170 pixels hold 17 stripe periods, the
        // copies join without a seam.
        painter.drawImage(m_x - m_pattern.width(), 0, m_pattern);
    }
    m_x += Step;
    if (m_x > m_pattern.width()) {
        m_x = 0;
    }
    update();
}

void TSyncProgressStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_bitmap);
}

void TSyncProgressStrip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Q_EMIT VisibilityChanged();
}

void TSyncProgressStrip::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Q_EMIT VisibilityChanged();
}

TSyncProgressFrame::TSyncProgressFrame(QWidget* parent)
    : QWidget(parent)
    , m_strip(new TSyncProgressStrip(this))
{
    setObjectName(QStringLiteral("SyncAniFrame"));
    // 174 × 16 pixels: a 2-pixel margin around the strip, whose outer pixel is the border.
    setFixedSize(TSyncProgressStrip::StripWidth + 2 * Border, TSyncProgressStrip::StripHeight + 2 * Border);
    m_strip->move(Border, Border);
}

void TSyncProgressFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Cream);
    painter.setPen(Navy);
    // A 1-pixel pen would draw the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk by one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
