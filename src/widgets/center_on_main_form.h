#pragma once

class QWidget;

// Places a window over the middle of the main window, keeping its size: left := main left + (main width − window
// width) / 2, likewise for the top (integer division towards zero); then pulled back inside the right and bottom
// edges of the desktop work area, and a negative left or top becomes 0.
void CenterOnMainForm(QWidget& window, const QWidget& mainForm);
