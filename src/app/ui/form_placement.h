#pragma once

#include "app/form_pos.h"

#include <QMargins>
#include <QRect>

#include <optional>
#include <vector>

class QWidget;

// Puts the window at its stored normal size and place, cut to and fitted into the work area of the screen that
// holds it (the primary's when it lies on none), then maximizes it when it was. Without global positions (a
// desktop that does not let programs place windows) only the size and the maximized state come back; without a
// stored place the window manager places the window.
void RestorePlacement(QWidget& window, const std::optional<TFormPlacement>& placement,
    const std::vector<QRect>& workAreas, int primary, bool globalPositions);

// Where a window's client goes so that its frame (the client grown by the frame's margins) lies in the work area
// of the screen that holds most of the frame (the primary's when it lies on none): the frame cut to the area, though
// the client never below minimum, then moved in. Without work areas the client stays where it is.
QRect FitFrameToWorkArea(
    const QRect& client, const QMargins& frame, const QSize& minimum, const std::vector<QRect>& workAreas, int primary);

// The window's normal size and place (those it returns to from maximized) and whether it is maximized.
TFormPlacement CurrentPlacement(const QWidget& window, bool globalPositions);
