#include "app/ui/form_placement.h"

#include "widgets/window_geometry.h"

#include <QWidget>

QRect FitFrameToWorkArea(
    const QRect& client, const QMargins& frame, const QSize& minimum, const std::vector<QRect>& workAreas, int primary)
{
    QRect outer = client.marginsAdded(frame);
    const QRect area = ChooseWorkArea(outer, workAreas, primary);
    if (area.isEmpty()) {
        return client;
    }
    outer.setSize(CutToWorkArea(outer.size(), area, minimum.grownBy(frame)));
    return FitToWorkArea(outer, area).marginsRemoved(frame);
}

void RestorePlacement(QWidget& window, const std::optional<TFormPlacement>& placement,
    const std::vector<QRect>& workAreas, int primary, bool globalPositions)
{
    QRect geometry = window.geometry();
    if (placement) {
        geometry.setSize(placement->size);
    }
    const bool placed = placement && placement->position && globalPositions;
    // Before the first showing the frame is not known yet and its margins are zero; the window placement fits the
    // frame again once the window manager has framed the window.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    // Unplaced, only the size counts: it is cut to the screen the frame would stand on at the origin.
    geometry.moveTopLeft(placed ? *placement->position : QPoint(margins.left(), margins.top()));
    geometry = FitFrameToWorkArea(geometry, margins, window.minimumSize(), workAreas, primary);
    if (placed) {
        window.setGeometry(geometry);
    } else {
        window.resize(geometry.size());
    }
    if (placement && placement->maximized) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    }
}

TFormPlacement CurrentPlacement(const QWidget& window, bool globalPositions)
{
    const bool maximized = window.isMaximized();
    const QRect normal = maximized ? window.normalGeometry() : window.geometry();
    TFormPlacement placement { normal.size(), maximized, std::nullopt };
    if (globalPositions) {
        placement.position = normal.topLeft();
    }
    return placement;
}
