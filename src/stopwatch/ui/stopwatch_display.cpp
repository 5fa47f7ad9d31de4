#include "stopwatch/ui/stopwatch_display.h"

#include "platform/font_registry.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int Width = 243;
constexpr int Height = 46;
constexpr int TextLeft = 4;
constexpr int LargestPixelSize = 48;
const QColor Lit(0xff, 0x20, 0x20);
const QColor Unlit(0x50, 0x10, 0x10);

QFont FittedFont(const QString& widest)
{
    QFont font(QString::fromLatin1(LcdFontFamily));
    for (int size = LargestPixelSize; size > 6; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(widest) <= Width - TextLeft && metrics.height() <= Height + 8) {
            break;
        }
    }
    return font;
}

QPixmap Background()
{
    QPixmap picture(Width, Height);
    QPainter p(&picture);
    QLinearGradient panel(0, 0, 0, Height);
    panel.setColorAt(0, QColor(0x20, 0x20, 0x24));
    panel.setColorAt(1, QColor(0x08, 0x08, 0x0a));
    p.fillRect(picture.rect(), panel);
    return picture;
}

} // namespace

TStopwatchDisplay::TStopwatchDisplay(const QString& separator, QWidget* parent)
    : QWidget(parent)
    , m_background(Background())
    , m_unlit(QStringLiteral("88") + separator + QStringLiteral("88") + separator + QStringLiteral("88.88"))
{
    setObjectName(QStringLiteral("TheImage"));
    setFixedSize(Width, Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font = FittedFont(m_unlit);
}

void TStopwatchDisplay::SetText(const QString& text)
{
    if (text == m_text) {
        return;
    }
    // Usually only the last digits change: only they are painted and sent to the screen.
    qsizetype same = 0;
    while (same < text.size() && same < m_text.size() && text[same] == m_text[same]) {
        ++same;
    }
    const int left = same == 0 ? 0 : TextLeft + QFontMetrics(m_font).horizontalAdvance(text.left(same));
    m_text = text;
    update(QRect(left, 0, Width - left, Height));
}

void TStopwatchDisplay::Render(QPaintDevice& device) const
{
    QPainter p(&device);
    p.drawPixmap(0, 0, m_background);
    p.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int baseline = (Height + metrics.ascent() - metrics.descent()) / 2; // centred in the visible height
    p.setPen(Unlit);
    p.drawText(TextLeft, baseline, m_unlit);
    p.setPen(Lit);
    p.drawText(TextLeft, baseline, m_text);
}

void TStopwatchDisplay::paintEvent(QPaintEvent*)
{
    Render(*this);
}
