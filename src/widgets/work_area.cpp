#include "widgets/work_area.h"

#include "widgets/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>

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
    return static_cast<int>(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}

QRect WorkAreaOf(const QRect& frame)
{
    return ChooseWorkArea(frame, WorkAreas(), PrimaryWorkArea());
}
