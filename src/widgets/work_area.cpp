/*
 * Feeds the live screens into the pure placement rules; the work areas are read from
 * QGuiApplication on every call, never cached.
 */
#include "widgets/work_area.h"

#include "widgets/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

std::vector<QRect> WorkAreas()
{
    std::vector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.push_back(screen->availableGeometry());
    }
    return areas;
}

int PrimaryWorkArea()
{
    // indexOf gives -1 when the primary screen is not listed, which ChooseWorkArea treats as the
    // first area.
    return static_cast<int>(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}

QRect WorkAreaOf(const QRect& frame)
{
    return ChooseWorkArea(frame, WorkAreas(), PrimaryWorkArea());
}

void FitWindowToWorkArea(QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect fitted = FitToWorkArea(frame, WorkAreaOf(frame));
    if (fitted.topLeft() != frame.topLeft()) {
        window.move(fitted.topLeft());
    }
}
