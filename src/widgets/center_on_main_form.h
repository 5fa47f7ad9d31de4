#pragma once

class QWidget;

// Places a window over the middle of the main window, keeping its size, inside the work area of the screen that
// holds the main window (CenterOnMainFormPosition gives the rule).
void CenterOnMainForm(QWidget& window, const QWidget& mainForm);
