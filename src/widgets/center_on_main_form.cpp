/*
 * Moves a window over the main window's centre, within the work area of the main window's screen.
 */
#include "widgets/center_on_main_form.h"

#include "widgets/window_geometry.h"
#include "widgets/work_area.h"

#include <QWidget>

void CenterOnMainForm(QWidget& window, const QWidget& mainForm)
{
    const QRect main = mainForm.frameGeometry();
    // Frame geometries are used, so the title bar and borders count in the centring.
    window.move(CenterOnMainFormPosition(main, window.frameGeometry().size(), WorkAreaOf(main)));
}
