#pragma once

#include <QImage>
#include <QWidget>

// The progress strip SyncAni: a 170 × 12 picture whose pattern PAniImg scrolls to the right, 2 pixels a step,
// seamlessly. Its position is never reset, so a new query goes on where the last one stopped.
class TSyncProgressStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StripWidth = 170;
    static constexpr int StripHeight = 12;
    static constexpr int Step = 2;

    explicit TSyncProgressStrip(QWidget* parent = nullptr);

    // Draws the pattern at the next position and repaints.
    void Animate();

    int Position() const { return m_x; }
    // The pattern picture, drawn once.
    const QImage& PAniImg() const { return m_pattern; }
    // What the strip shows.
    const QImage& Picture() const { return m_bitmap; }

Q_SIGNALS:
    // Shown or hidden, also with its window or page.
    void VisibilityChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QImage m_pattern;
    QImage m_bitmap;
    int m_x = 0;
};

// The cream rectangle with a navy border that the strip lies on; it stays when the strip is hidden.
class TSyncProgressFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TSyncProgressFrame(QWidget* parent = nullptr);

    TSyncProgressStrip* Strip() const { return m_strip; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TSyncProgressStrip* m_strip = nullptr;
};
