#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// The placement rules of windows on the desktop's work areas, on plain rectangles (frame rectangles in screen
// pixels) so that they can be tried without a display.

// The work area a window belongs to: the one it overlaps most; when it overlaps none (its monitor was unplugged),
// the primary one. areas: every screen's work area; primary: the primary's index. An empty list gives an empty area.
QRect ChooseWorkArea(const QRect& window, const std::vector<QRect>& areas, int primary);

// Moves a window into the work area, keeping its size: first its right and bottom edges are pulled inside, then its
// left and top, so a window larger than the area ends at the area's left and top edges.
QRect FitToWorkArea(const QRect& window, const QRect& area);

// A window larger than the area cut to it, though never below the window's minimum size.
QSize CutToWorkArea(const QSize& size, const QRect& area, const QSize& minimum);

// Where a dialog of the given size goes over the main window: centred on it (integer division toward zero), then
// pulled inside the right and bottom edges of the work area, then inside its left and top edges.
QPoint CenterOnMainFormPosition(const QRect& mainForm, const QSize& window, const QRect& area);

// Snapping of a window dropped near an edge of its work area.
struct TSnapOffsets
{
    int x = 0; // how far the drag has gone past the snapped place since the window last snapped
    int y = 0;
};

constexpr int DefaultSnapThreshold = 30;

// Moves position to target when it lies within threshold of it, remembering in offset how far it went; a drag
// that carried the window more than threshold away from the snapped place breaks free (the offset is added back).
void SnapEdge(int target, int& position, int& offset, int threshold);

// Applies SnapEdge to the window's left and top against the area's left, top, right and bottom edges; the size
// never changes. The right (bottom) target is skipped when the window is wider (taller) than the area, so that
// snapping never pushes the title bar out of it.
QRect SnapRect(const QRect& window, const QRect& area, TSnapOffsets& offsets, int threshold = DefaultSnapThreshold);
