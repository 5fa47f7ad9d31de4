/*
 * Names the page widget after its info and emits VisibilityChanged after each show or hide event
 * the base class handles.
 */
#include "app/ui/feature_page.h"

TFeaturePage::TFeaturePage(TPageInfo info, QWidget* parent)
    : QWidget(parent)
    , m_info(std::move(info))
{
    setObjectName(m_info.name + QStringLiteral("Content"));
}

void TFeaturePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Q_EMIT VisibilityChanged();
}

void TFeaturePage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Q_EMIT VisibilityChanged();
}
