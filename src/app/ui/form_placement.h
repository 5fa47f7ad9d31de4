#pragma once

#include "app/form_pos.h"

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

// The window's normal size and place (those it returns to from maximized) and whether it is maximized.
TFormPlacement CurrentPlacement(const QWidget& window, bool globalPositions);
