#include "app/ui/form_placement.h"

#include "widgets/window_geometry.h"

#include <QWidget>

void RestorePlacement(QWidget& window, const std::optional<TFormPlacement>& placement,
    const std::vector<QRect>& workAreas, int primary, bool globalPositions)
{
    QRect geometry = window.geometry();
    if (placement) {
        geometry.setSize(placement->size);
    }
    const bool placed = placement && placement->position && globalPositions;
    if (placed) {
        geometry.moveTopLeft(*placement->position);
    }
    // Before the first showing the frame is not known yet and its margins are zero.
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
        outer.bottom() - inner.bottom());
    QRect frame = geometry.marginsAdded(margins);
    const QRect area = ChooseWorkArea(placed ? frame : QRect(QPoint(), frame.size()), workAreas, primary);
    if (!area.isEmpty()) {
        const QSize minimum = window.minimumSize().grownBy(margins);
        frame.setSize(CutToWorkArea(frame.size(), area, minimum));
        frame = FitToWorkArea(frame, area);
    }
    geometry = frame.marginsRemoved(margins);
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
