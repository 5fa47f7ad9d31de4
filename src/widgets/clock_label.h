#pragma once

#include <QLabel>
#include <QPixmap>

// A label for a clock whose text changes every second. Once shown it is opaque: it paints, below its text, a
// picture of what lies beneath it in its window (the frame, the page, the window's background, under whatever style
// or style sheet is in force), taken after its first paint and again whenever that may have changed (a move or
// resize of the label or its parent, a style, palette, font or activation change); until then it is see-through.
// So a new second repaints the label alone, not every widget beneath it, and with SetTime only its changed digits.
class TClockLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TClockLabel(const QString& text, QWidget* parent = nullptr);

    // Shows the text, repainting only the characters that changed when the rest keeps its place (a new second
    // redraws one or two digits); nothing when the text is the one shown.
    void SetTime(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect ChangedArea(const QString& before, const QString& after) const;
    bool BackgroundCurrent() const;
    void NotifySlot();
    void Invalidate();
    void RequestBackground();
    void TakeBackground();

    QPixmap m_background;
    QPoint m_takenAt; // the label's place in its window when the picture was taken
    QSize m_parentSize; // its parent's size then
    bool m_requested = false;
    bool m_taking = false;
};

// A place in a layout for a clock label whose size follows its text: the slot shows the label over all of itself
// and stands in the layout with the label's size hints. Having no layout of its own, it stops the label's request
// to lay out again, and passes it on only when the hints changed (an empty clock, another width): a new second
// does not lay out the window.
class TClockSlot : public QWidget
{
    Q_OBJECT

public:
    // Takes the label as its child.
    explicit TClockSlot(TClockLabel* label, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Called by the label when its text or font changed; a plain setText on the label reaches it as the label's
    // request to lay out again.
    void LabelChanged();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TClockLabel* m_label;
    mutable QSize m_hint; // the hints the layout last saw
    mutable QSize m_minimumHint;
};
