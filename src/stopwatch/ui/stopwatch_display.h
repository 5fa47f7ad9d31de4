#pragma once

#include <QFont>
#include <QPixmap>
#include <QWidget>

// The stop watch's display, 243 × 46 pixels: a dark panel with the unlit segments faint, and the time in red LCD
// digits at the largest whole pixel size (up to 48) at which the widest time fits from x = 4 to the right edge.
class TStopwatchDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit TStopwatchDisplay(const QString& separator, QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    int PixelSize() const { return m_font.pixelSize(); }
    // Draws the display into a picture of its size, as a paint event does.
    void Render(QPaintDevice& device) const;

    QSize sizeHint() const override { return { 243, 46 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    QPixmap m_background;
    QString m_unlit;
    QString m_text;
};
