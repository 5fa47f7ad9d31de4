/*
 * Draws the stop watch's LCD display from cached pictures. The constructor fits the font, places
 * one cell per character of the all-eights template and measures how far any picture can reach.
 * Panel caches the background with its unlit template, per pixel ratio. GlyphPicture caches one
 * lit picture per character and sub-pixel offset. SetText repaints from the first changed cell on.
 * Paint copies the panel for the area and then every lit picture that meets it, and falls back to
 * plain text when the text does not match the template's shape.
 */
#include "stopwatch/ui/stopwatch_display.h"

#include "platform/font_registry.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Width = 243;
constexpr int Height = 46;
constexpr int TextLeft = 4;
constexpr int LargestPixelSize = 48;
// Room around a character's ink for its antialiased edge.
constexpr int Margin = 2;
const QColor Lit(0xff, 0x20, 0x20);
const QColor Unlit(0x50, 0x10, 0x10);

QFont FittedFont(const QString& widest)
{
    QFont font(QString::fromLatin1(LcdFontFamily));
    // Tries sizes from 48 down and stops at the first where the text fits 239 pixels wide and the
    // line height is at most 54; if none fits, the last size tried, 7, stays.
    for (int size = LargestPixelSize; size > 6; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(widest) <= Width - TextLeft && metrics.height() <= Height + 8) {
            break;
        }
    }
    return font;
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

TStopwatchDisplay::TStopwatchDisplay(const QString& separator, QWidget* parent)
    : QWidget(parent)
    , m_unlit(QStringLiteral("88") + separator + QStringLiteral("88") + separator + QStringLiteral("88.88"))
{
    setObjectName(QStringLiteral("TheImage"));
    setFixedSize(Width, Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font = FittedFont(m_unlit);
    const QFontMetrics metrics(m_font);
    // Example: ascent 40 and descent 10 give (46 + 40 − 10) / 2 = 38.
    m_baseline = (Height + metrics.ascent() - metrics.descent()) / 2; // centred in the visible height

    // The lit text is drawn over the unlit one, so each of its characters takes the unlit character's place.
    const QFontMetricsF exact(m_font);
    for (qsizetype i = 0; i < m_unlit.size(); ++i) {
        const qreal textLeft = TextLeft + exact.horizontalAdvance(m_unlit.left(i));
        // Example: a character starting at 27.6 gets the whole pixel 27, and its picture is made
        // for the offset 0.6.
        m_cells.push_back({ static_cast<int>(std::floor(textLeft)), textLeft });
    }
    // How far left of its place a character's picture may reach, and the rows any picture covers: a change
    // repaints from there, those rows only.
    int top = Height;
    int bottom = 0;
    for (const QChar character : QString(QStringLiteral("0123456789") + m_unlit)) {
        const QRectF ink = exact.boundingRect(character);
        // ink.left is negative when a glyph reaches left of its origin: −1.3 gives a reach of 2 +
        // 2 = 4.
        m_reach = std::max(m_reach, static_cast<int>(std::ceil(-ink.left())) + Margin);
        top = std::min(top, static_cast<int>(std::floor(m_baseline + ink.top())) - Margin);
        bottom = std::max(bottom, static_cast<int>(std::ceil(m_baseline + ink.bottom())) + Margin + 1);
    }
    // Clamped to the widget's 46 rows.
    m_rows = { std::max(0, top), std::min(Height, bottom) };
}

bool TStopwatchDisplay::FitsCells(const QString& text) const
{
    // The text fits when it has the template's length, a digit wherever the template has an 8, and
    // the template's own character everywhere else; "01:02:03.45" fits, "1:02:03.45" does not.
    if (text.size() != m_unlit.size()) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (m_unlit[i] == u'8' ? !IsDigit(text[i]) : text[i] != m_unlit[i]) {
            return false;
        }
    }
    return true;
}

const QPixmap& TStopwatchDisplay::Panel(qreal pixelRatio) const
{
    // A hit needs the same ratio; a new ratio also empties the character pictures, which were made
    // at the old one.
    if (!m_panel.isNull() && m_panel.devicePixelRatio() == pixelRatio) {
        return m_panel;
    }
    m_glyphPictures.clear();
    // Sized in device pixels but drawn in logical coordinates through its device pixel ratio.
    QPixmap panel((QSizeF(Width, Height) * pixelRatio).toSize());
    panel.setDevicePixelRatio(pixelRatio);
    QPainter p(&panel);
    QLinearGradient shade(0, 0, 0, Height);
    shade.setColorAt(0, QColor(0x20, 0x20, 0x24));
    shade.setColorAt(1, QColor(0x08, 0x08, 0x0a));
    p.fillRect(QRect(0, 0, Width, Height), shade);
    p.setFont(m_font);
    p.setPen(Unlit);
    p.drawText(TextLeft, m_baseline, m_unlit);
    p.end();
    m_panel = panel;
    return m_panel;
}

const TStopwatchDisplay::TGlyphPicture& TStopwatchDisplay::GlyphPicture(
    const TCell& cell, QChar character, qreal pixelRatio) const
{
    Panel(pixelRatio); // drops the pictures of another ratio
    const qreal offset = cell.textLeft - cell.left;
    for (const TGlyphPicture& known : m_glyphPictures) {
        // Pictures are matched by character and sub-pixel offset, so each pair is drawn once at a
        // given ratio.
        if (known.character == character && known.offset == offset) {
            return known;
        }
    }
    const QRectF ink = QFontMetricsF(m_font).boundingRect(character).translated(offset, m_baseline);
    // Bounds are in logical pixels relative to the cell's whole-pixel left, widened by Margin on
    // every side.
    const QRect bounds
        = QRect(QPoint(static_cast<int>(std::floor(ink.left())), static_cast<int>(std::floor(ink.top()))),
            QPoint(static_cast<int>(std::ceil(ink.right())), static_cast<int>(std::ceil(ink.bottom()))))
              .adjusted(-Margin, -Margin, Margin, Margin);
    QPixmap picture((QSizeF(bounds.size()) * pixelRatio).toSize());
    picture.setDevicePixelRatio(pixelRatio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setFont(m_font);
    p.setPen(Lit);
    // Draws the character so that its origin lands at the offset and baseline within the bounds.
    p.drawText(QPointF(offset - bounds.left(), m_baseline - bounds.top()), QString(character));
    p.end();
    m_glyphPictures.push_back({ character, offset, bounds, picture });
    return m_glyphPictures.back();
}

void TStopwatchDisplay::SetText(const QString& text)
{
    // An unchanged text repaints nothing.
    if (text == m_text) {
        return;
    }
    // Usually only the last digits change: only their cells are painted and sent to the screen.
    qsizetype same = 0;
    while (same < text.size() && same < m_text.size() && text[same] == m_text[same]) {
        ++same;
    }
    const bool cells = FitsCells(text) && FitsCells(m_text);
    // Both the new and the old text must fit the cells. Example: "01:02:03.45" to "01:02:03.46"
    // gives same = 10, so the repaint starts at cell 10's left minus m_reach; otherwise it covers
    // the whole width.
    const int left
        = cells && same < text.size() ? std::max(0, m_cells[static_cast<std::size_t>(same)].left - m_reach) : 0;
    m_text = text;
    // Painted and sent at once rather than in a later pass of the event loop: the redraw is the only thing that
    // happens in its frame.
    repaint(QRect(left, m_rows.first, Width - left, m_rows.second - m_rows.first));
}

void TStopwatchDisplay::Paint(QPainter& p, const QRect& area) const
{
    const qreal ratio = p.device()->devicePixelRatioF();
    // The source rectangle is the area scaled to device pixels, matching the panel's size.
    p.drawPixmap(
        QPointF(area.topLeft()), Panel(ratio), QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    if (!FitsCells(m_text)) {
        p.setFont(m_font);
        p.setPen(Lit);
        p.drawText(TextLeft, m_baseline, m_text); // not a time: as it comes
        return;
    }
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const TCell& cell = m_cells[static_cast<std::size_t>(i)];
        const TGlyphPicture& glyph = GlyphPicture(cell, m_text[i], ratio);
        // Picture bounds are relative to the cell's whole-pixel left, so they are shifted by that
        // only.
        const QRect place = glyph.bounds.translated(cell.left, 0);
        if (place.intersects(area)) {
            p.drawPixmap(place.topLeft(), glyph.picture);
        }
    }
}

void TStopwatchDisplay::Render(QPaintDevice& device) const
{
    QPainter p(&device);
    // The whole display as one area, so every cell is drawn.
    Paint(p, QRect(0, 0, Width, Height));
}

void TStopwatchDisplay::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    Paint(p, event->rect());
}
