/*
 * Draws the world map in a fixed-size dialog and turns a press on it into a picked offset.
 * ShowZoneMap and PickOffsetOnMap both go through Open, which clears the last pick before showing.
 * The pictures are loaded at the first showEvent. Pointer moves feed m_pick the colour under the
 * pointer, a press asks m_pick for the offset and accepts, and done hands that offset to the
 * stored callback.
 */
#include "worldtime/ui/time_zones_form.h"

#include "widgets/center_on_main_form.h"
#include "worldtime/map_regions.h"
#include "worldtime/ui/map_pictures.h"

#include <QMouseEvent>
#include <QPainter>

TTimeZonesForm::TTimeZonesForm(const QWidget& mainForm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_mainForm(mainForm)
{
    setObjectName(QStringLiteral("TimeZonesForm"));
    setWindowTitle(QStringLiteral("Time Zones"));
    setFixedSize(WorldMap::Width, WorldMap::Height);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void TTimeZonesForm::ShowZoneMap()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    Open(false);
}

void TTimeZonesForm::PickOffsetOnMap(std::function<void(std::optional<double>)> picked)
{
    if (isVisible()) {
        // The caller is answered at once, so it never waits for a callback that would not come.
        picked(std::nullopt);
        return;
    }
    m_picked = std::move(picked);
    Open(true);
}

void TTimeZonesForm::Open(bool modal)
{
    m_pick.Reset();
    m_pickedOffset.reset();
    setWindowModality(modal ? Qt::WindowModal : Qt::NonModal);
    show();
    CenterOnMainForm(*this, m_mainForm);
}

void TTimeZonesForm::LoadPictures()
{
    // Set whatever the pictures load as, so a null picture is not read again at every showing.
    m_loaded = true;
    m_map = MapPictures::VisibleMap(devicePixelRatioF());
    m_colours = MapPictures::ZoneColours();
}

void TTimeZonesForm::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        LoadPictures();
    }
    QDialog::showEvent(event);
}

void TTimeZonesForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_map.isNull()) {
        // With no map the window is still painted, in the window colour.
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.drawPixmap(0, 0, m_map);
}

void TTimeZonesForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_pick.Move(MapPictures::ColourAt(m_colours, at.x(), at.y()));
}

void TTimeZonesForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_pickedOffset = m_pick.Press(MapPictures::ColourAt(m_colours, at.x(), at.y()));
    // Any press ends the showing, whether or not it hit a zone, so the map opened on its own
    // closes at the first click.
    accept();
}

void TTimeZonesForm::done(int result)
{
    // Esc ends a showing with nothing picked.
    const std::optional<double> picked = result == Accepted ? m_pickedOffset : std::nullopt;
    QDialog::done(result);
    setWindowModality(Qt::NonModal);
    // std::exchange empties m_picked before the call, so each callback runs at most once, and a
    // callback that starts a new pick keeps its new callback.
    if (auto callback = std::exchange(m_picked, nullptr)) {
        callback(picked);
    }
}
