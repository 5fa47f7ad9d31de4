#include "widgets/center_on_main_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void CenterOnMainForm(QWidget& window, const QWidget& mainForm)
{
    const QRect main = mainForm.frameGeometry();
    const QSize size = window.frameGeometry().size();
    int left = main.left() + (main.width() - size.width()) / 2;
    int top = main.top() + (main.height() - size.height()) / 2;
    const QScreen* screen = mainForm.screen() ? mainForm.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        if (left + size.width() > area.right() + 1) {
            left = area.right() + 1 - size.width();
        }
        if (top + size.height() > area.bottom() + 1) {
            top = area.bottom() + 1 - size.height();
        }
    }
    window.move(std::max(left, 0), std::max(top, 0));
}
