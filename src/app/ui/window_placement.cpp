#include "app/ui/window_placement.h"

#include "app/app_log.h"
#include "app/form_pos.h"
#include "app/ui/da_sticky_form.h"
#include "app/ui/form_placement.h"
#include "widgets/work_area.h"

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
    RestorePlacement(m_window, m_formPos->Load(), WorkAreas(), PrimaryWorkArea(), m_globalPositions);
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
