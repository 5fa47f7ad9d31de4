#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <utility>
#include <vector>

// The stop watch's display, 243 × 46 pixels: a dark panel with the unlit segments faint, and the time in red LCD
// digits at the largest whole pixel size (up to 48) at which the widest time fits from x = 4 to the right edge.
// What does not depend on the time is drawn once: the panel with its unlit segments is one picture, and each lit
// character a picture of its own, made at its first use and kept, so that a redraw only copies pictures. A new
// time repaints only the cells from its first changed character on.
class TStopwatchDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit TStopwatchDisplay(const QString& separator, QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    int PixelSize() const { return m_font.pixelSize(); }
    // Draws the whole display into a picture of its size, as a paint event does.
    void Render(QPaintDevice& device) const;

    QSize sizeHint() const override { return { 243, 46 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TCell
    {
        int left; // the whole pixel where the character's place begins; its picture may reach past it
        qreal textLeft; // where its character starts
    };
    struct TGlyphPicture
    {
        QChar character;
        qreal offset; // of the character from the picture's origin, under a pixel
        QRect bounds; // of the picture, from the origin
        QPixmap picture; // the lit character on a transparent ground
    };

    bool FitsCells(const QString& text) const;
    void Paint(QPainter& painter, const QRect& area) const;
    // The panel and the character pictures at a device's pixel ratio; all drawn again when the ratio changes.
    const QPixmap& Panel(qreal pixelRatio) const;
    const TGlyphPicture& GlyphPicture(const TCell& cell, QChar character, qreal pixelRatio) const;

    QFont m_font;
    QString m_unlit;
    QString m_text;
    int m_baseline = 0;
    int m_reach = 0; // how far left of its place a character's picture may reach
    std::pair<int, int> m_rows { 0, 46 }; // the rows [first, second) that the characters' pictures cover
    std::vector<TCell> m_cells; // one per character of m_unlit
    mutable QPixmap m_panel;
    // Characters that start at the same offset from a whole pixel look alike, so one picture serves them.
    mutable std::vector<TGlyphPicture> m_glyphPictures;
};
