#pragma once

#include <QRect>

#include <vector>

// The desktop's work areas (each screen without its panels), in the screens' order, and the primary's index.
std::vector<QRect> WorkAreas();
int PrimaryWorkArea();
// The work area of the screen that holds most of the frame rectangle; the primary's when it lies on none.
QRect WorkAreaOf(const QRect& frame);
