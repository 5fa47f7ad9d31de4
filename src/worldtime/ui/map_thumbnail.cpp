/*
 * Shows the built-in map thumbnail as a framed label sized to the picture, and turns a left-button
 * release inside it into Clicked.
 */
#include "worldtime/ui/map_thumbnail.h"

#include "worldtime/ui/map_pictures.h"

#include <QMouseEvent>

TMapThumbnail::TMapThumbnail(const QString& hint, QWidget* parent)
    : QLabel(parent)
{
    setToolTip(hint);
    setCursor(Qt::PointingHandCursor);
    setPixmap(MapPictures::Thumbnail(devicePixelRatioF()));
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setFixedSize(sizeHint()); // the frame hugs the picture
}

void TMapThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release outside the label means the press was dragged off it, so no click is emitted.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT Clicked();
    }
}
