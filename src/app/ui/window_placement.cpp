#include "app/ui/window_placement.h"

#include "app/app_log.h"
#include "app/form_pos.h"
#include "app/ui/da_sticky_form.h"
#include "app/ui/form_placement.h"
#include "widgets/work_area.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int FramePollInterval = 50; // milliseconds
constexpr int FramePolls = 40; // a window manager that has not framed the window within 2 s likely never will

// A stored place is fitted while the window is created, when its frame is not known yet. Once the window manager
// has framed the window at its first showing, the frame is fitted again, so that its borders stay on the screen
// that holds it and off the neighbouring one. X11 reports the frame's margins without an event, so they are
// polled for, briefly.
class TFrameFit final : public QObject
{
public:
    explicit TFrameFit(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        m_poll.setInterval(FramePollInterval);
        connect(&m_poll, &QTimer::timeout, this, &TFrameFit::Check);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && !m_poll.isActive()) {
            m_poll.start();
        }
        return false;
    }

private:
    void Check()
    {
        const bool placedByDesktop
            = (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) != 0;
        if (!m_window.isVisible() || placedByDesktop || ++m_polls > FramePolls) {
            End();
            return;
        }
        const QRect client = m_window.geometry();
        const QRect frame = m_window.frameGeometry();
        if (frame == client) {
            return; // not framed yet
        }
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom());
        const QRect fitted
            = FitFrameToWorkArea(client, margins, m_window.minimumSize(), WorkAreas(), PrimaryWorkArea());
        if (fitted != client) {
            m_window.setGeometry(fitted);
        }
        End();
    }

    void End()
    {
        m_poll.stop();
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    QTimer m_poll;
    int m_polls = 0;
};

} // namespace

TWindowPlacement::TWindowPlacement(
    QWidget& window, const TFormPos* formPos, PointerButtons* pointer, bool globalPositions)
    : m_window(window)
    , m_formPos(formPos)
    , m_globalPositions(globalPositions)
{
    if (pointer && globalPositions) {
        m_sticky = new TDaStickyForm(&window, *pointer, [](const QRect& frame) { return WorkAreaOf(frame); });
    }
}

void TWindowPlacement::Restore(TExitActions& exitActions, TSessionEndActions& sessionEndActions)
{
    if (!m_formPos) {
        return;
    }
    const std::optional<TFormPlacement> placement = m_formPos->Load();
    RestorePlacement(m_window, placement, WorkAreas(), PrimaryWorkArea(), m_globalPositions);
    if (placement && placement->position && m_globalPositions && !placement->maximized) {
        new TFrameFit(m_window); // the window's child; it deletes itself once done
    }
    exitActions.Add(TExitOrder::StorePlacement, QStringLiteral("StorePlacement"), [this] { Store(); });
    sessionEndActions.Add(TSessionEndOrder::StorePlacement, QStringLiteral("StorePlacement"), [this] { Store(); });
}

void TWindowPlacement::Store() const
{
    if (!m_formPos) {
        return;
    }
    const QString error = m_formPos->Save(CurrentPlacement(m_window, m_globalPositions), true);
    if (!error.isEmpty()) {
        qCWarning(lcSave).noquote() << error;
    }
}

void TWindowPlacement::SetDocking(bool on)
{
    if (m_sticky) {
        m_sticky->SetActive(on);
    }
}
