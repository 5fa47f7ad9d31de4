#pragma once

#include <QRect>

#include <vector>

// The desktop's work areas (each screen without its panels), in the screens' order, and the primary's index.
std::vector<QRect> WorkAreas();
int PrimaryWorkArea();
// The work area of the screen that holds most of the frame rectangle; the primary's when it lies on none.
QRect WorkAreaOf(const QRect& frame);

class QWidget;
// Moves a window, keeping its size, into the work area of the screen that holds it (FitToWorkArea's rule on its
// frame rectangle).
void FitWindowToWorkArea(QWidget& window);
