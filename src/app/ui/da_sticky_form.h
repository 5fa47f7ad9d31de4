#pragma once

#include "widgets/window_geometry.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <functional>

class PointerButtons;
class QWidget;

// Docks its window to an edge of the work area when the user drops it within Threshold pixels of it. The window
// manager owns the drag and tells of the move only as it happens (often once, after the release), so the snap is
// applied when a move the program did not cause has ended: once no pointer button is held, polled every 50 ms
// only while one is.
class TDaStickyForm : public QObject
{
    Q_OBJECT

public:
    // owner: a top-level window without a sticky form yet, else std::logic_error. workArea gives the work area of
    // a frame rectangle.
    TDaStickyForm(QWidget* owner, PointerButtons& pointer, std::function<QRect(const QRect&)> workArea);

    bool Active() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    int Threshold() const { return m_threshold; }
    void SetThreshold(int threshold) { m_threshold = threshold; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveEnded();
    bool Snappable() const;

    QWidget* m_owner;
    PointerButtons& m_pointer;
    std::function<QRect(const QRect&)> m_workArea;
    QTimer m_poll;
    QPoint m_lastFrame;
    QPoint m_lastClient;
    bool m_known = false;
    bool m_active = true;
    int m_threshold = DefaultSnapThreshold;
};
