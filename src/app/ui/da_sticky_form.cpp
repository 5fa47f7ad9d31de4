/*
 * Watches its owner window's events. Show and state changes forget the last known position. A Move
 * that shifts both the frame and the client area, while snapping is possible, starts the snap. If
 * a pointer button is still held, a 50 ms timer polls until all buttons are released. MoveEnded
 * then asks SnapRect for the frame docked within the work area and moves the window when the
 * position differs. Nothing snaps while the form is inactive, or the window is hidden, maximized,
 * minimized or full screen.
 */
#include "app/ui/da_sticky_form.h"

#include "platform/pointer_buttons.h"

#include <QEvent>
#include <QWidget>

#include <stdexcept>

namespace {
constexpr int PollInterval = 50;
}

TDaStickyForm::TDaStickyForm(QWidget* owner, PointerButtons& pointer, std::function<QRect(const QRect&)> workArea)
    : QObject(owner)
    , m_owner(owner)
    , m_pointer(pointer)
    , m_workArea(std::move(workArea))
{
    if (!owner || !owner->isWindow()) {
        throw std::logic_error("Owner of TStickyForm component must be a form");
    }
    // QObject(owner) has already made this object a direct child, so it finds itself; a count
    // above one means a second instance.
    const auto siblings = owner->findChildren<TDaStickyForm*>(Qt::FindDirectChildrenOnly);
    if (siblings.size() > 1) {
        throw std::logic_error("Only one instance allowed for TStickyForm!");
    }
    m_poll.setInterval(PollInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (!m_pointer.AnyButtonHeld()) {
            m_poll.stop();
            MoveEnded();
        }
    });
    owner->installEventFilter(this);
}

bool TDaStickyForm::Snappable() const
{
    return m_active && m_owner->isVisible()
        && (m_owner->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) == 0;
}

bool TDaStickyForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_owner) {
        return false;
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange) {
        // Showing, maximizing and restoring move the window without the user.
        m_known = false;
    } else if (event->type() == QEvent::Move) {
        const QPoint frame = m_owner->frameGeometry().topLeft();
        const QPoint client = m_owner->geometry().topLeft();
        // A frame that only gains its margins has not moved the window.
        const bool userMove = m_known && frame != m_lastFrame && client != m_lastClient;
        m_lastFrame = frame;
        m_lastClient = client;
        m_known = true;
        if (userMove && Snappable() && m_pointer.isSupported() && !m_poll.isActive()) {
            if (m_pointer.AnyButtonHeld()) {
                m_poll.start();
            } else {
                MoveEnded();
            }
        }
    }
    return false;
}

void TDaStickyForm::MoveEnded()
{
    if (!Snappable()) {
        return;
    }
    const QRect frame = m_owner->frameGeometry();
    TSnapOffsets offsets;
    const QRect snapped = SnapRect(frame, m_workArea(frame), offsets, m_threshold);
    if (snapped.topLeft() != frame.topLeft()) {
        m_owner->move(snapped.topLeft());
    }
}
