/*
 * Placement arithmetic on plain rectangles: finding the work area a window belongs to, moving or
 * shrinking a window into it, centring dialogs, and snapping dragged windows to its edges. Nothing
 * here reads the display; the only state is the snap offsets, which the caller keeps across the
 * moves of one drag and which are updated in place.
 */
#include "widgets/window_geometry.h"

#include <algorithm>
#include <cstdlib>

QRect ChooseWorkArea(const QRect& window, const std::vector<QRect>& areas, int primary)
{
    if (areas.empty()) {
        return {};
    }
    // Starting at 0 with a strict ">" means an area with no overlap is never chosen, and of two
    // equal overlaps the earlier area wins.
    long long bestOverlap = 0;
    int best = -1;
    for (int i = 0; i < static_cast<int>(areas.size()); ++i) {
        const QRect common = areas[static_cast<std::size_t>(i)].intersected(window);
        // Taken in 64 bits so the product of two large sides cannot overflow int.
        const long long overlap = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = i;
        }
    }
    if (best < 0) {
        // An out-of-range primary, such as -1, falls back to the first area.
        best = primary >= 0 && primary < static_cast<int>(areas.size()) ? primary : 0;
    }
    return areas[static_cast<std::size_t>(best)];
}

QRect FitToWorkArea(const QRect& window, const QRect& area)
{
    QRect fitted = window;
    // Right and bottom go first so left and top win for an oversized window: a window at left 100,
    // width 1000, in an area 0..799 is moved to right 799 (left -200), then to left 0.
    if (fitted.right() > area.right()) {
        fitted.moveRight(area.right());
    }
    if (fitted.bottom() > area.bottom()) {
        fitted.moveBottom(area.bottom());
    }
    if (fitted.left() < area.left()) {
        fitted.moveLeft(area.left());
    }
    if (fitted.top() < area.top()) {
        fitted.moveTop(area.top());
    }
    return fitted;
}

QSize CutToWorkArea(const QSize& size, const QRect& area, const QSize& minimum)
{
    return { std::max(std::min(size.width(), area.width()), minimum.width()),
        std::max(std::min(size.height(), area.height()), minimum.height()) };
}

QPoint CenterOnMainFormPosition(const QRect& mainForm, const QSize& window, const QRect& area)
{
    // C++ integer division rounds toward zero, as the rule asks.
    int left = mainForm.left() + (mainForm.width() - window.width()) / 2;
    int top = mainForm.top() + (mainForm.height() - window.height()) / 2;
    // Example: a 400-wide dialog over a main form at left 1500, width 800, centres at 1700; in an
    // area 0..1919 it would end at 2100, past 1920, so left becomes 1520.
    if (left + window.width() > area.left() + area.width()) {
        left = area.left() + area.width() - window.width();
    }
    if (top + window.height() > area.top() + area.height()) {
        top = area.top() + area.height() - window.height();
    }
    return { std::max(left, area.left()), std::max(top, area.top()) };
}

void SnapEdge(int target, int& position, int& offset, int threshold)
{
    if (std::abs(target - position) >= threshold) {
        return;
    }
    // Each pull back to the target adds the pulled distance to offset; once the sum passes
    // threshold, the next near move breaks free with it added back. Threshold 30, target 0: moves
    // to 10, 15 and 10 give offset 35, and a move to 5 then lands at 40 with offset 0.
    if (std::abs(offset) > threshold) {
        position += offset;
        offset = 0;
    } else if (position != target) {
        offset += position - target;
        position = target;
    }
}

QRect SnapRect(const QRect& window, const QRect& area, TSnapOffsets& offsets, int threshold)
{
    const int width = window.width();
    const int height = window.height();
    int left = window.left();
    int top = window.top();
    SnapEdge(area.left(), left, offsets.x, threshold);
    SnapEdge(area.top(), top, offsets.y, threshold);
    if (width <= area.width()) {
        SnapEdge(area.left() + area.width() - width, left, offsets.x, threshold);
    }
    if (height <= area.height()) {
        SnapEdge(area.top() + area.height() - height, top, offsets.y, threshold);
    }
    return { left, top, width, height };
}
