#pragma once

#include "app/exit_actions.h"

class PointerButtons;
class QWidget;
class TDaStickyForm;
class TFormPos;

// Where the main window stands: the place, size and maximized state it had when the program last ended, brought
// back at start and stored at the end, and docking to the edges of the screen's work area after a drag.
class TWindowPlacement
{
public:
    // formPos: where the placement is kept; null: the window manager places the window and nothing is stored.
    // pointer: the mouse buttons, which docking watches; null: no docking. Without global positions (Wayland) only
    // the size and the maximized state come back, and there is no docking.
    TWindowPlacement(QWidget& window, const TFormPos* formPos, PointerButtons* pointer, bool globalPositions);

    // Puts the window at the stored placement, cut to and fitted into a screen, while the window is created; the
    // exit and the end of the desktop session store it again.
    void Restore(TExitActions& exitActions, TSessionEndActions& sessionEndActions);
    // Stores the window's placement as the next start should find it; a failure is logged (zentrova.save).
    void Store() const;
    // The DockForm setting.
    void SetDocking(bool on);

private:
    QWidget& m_window;
    const TFormPos* m_formPos;
    TDaStickyForm* m_sticky = nullptr; // the window's child
    bool m_globalPositions;
};
