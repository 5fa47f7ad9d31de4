/*
 * Paints the page pictures, the program's clock icon and the timer's state icons with QPainter
 * onto transparent square pixmaps. Most shapes are scaled from the square's side, so every size
 * gives the same picture. Private helpers each draw one motif into a given square. PagePicture
 * picks a helper by enum, ProgramIcon collects the clock at seven sizes, and TimerIcon draws a
 * green or red disc at three.
 */
#include "widgets/artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace Artwork {
namespace {

    // Accent fills or, darkened, outlines several motifs; Light is the clock face and the gear's
    // hole.
    const QColor Accent(0x2f, 0x80, 0xed);
    const QColor Light(0xf4, 0xf7, 0xfb);

    // Angles are degrees clockwise from 12 o'clock, because the painter turns about the centre and
    // the hands point towards -y. Hour 120 with minute 0 shows four o'clock.
    void ClockFace(QPainter& p, const QRectF& r, double hourAngle, double minuteAngle)
    {
        p.setPen(QPen(Accent, r.width() / 12));
        p.setBrush(Light);
        // Inset by a sixteenth of the side, so the outline, a twelfth wide and centred on the
        // ellipse, stays inside r.
        p.drawEllipse(r.adjusted(r.width() / 16, r.width() / 16, -r.width() / 16, -r.width() / 16));
        // Saved and restored so that the translation and rotations do not reach the caller's later
        // drawing.
        p.save();
        p.translate(r.center());
        p.setPen(QPen(Qt::black, r.width() / 14, Qt::SolidLine, Qt::RoundCap));
        p.rotate(hourAngle);
        p.drawLine(QPointF(0, 0), QPointF(0, -r.height() * 0.22));
        // Rotations add up, so turning by the difference leaves the minute hand at minuteAngle
        // from 12.
        p.rotate(minuteAngle - hourAngle);
        p.drawLine(QPointF(0, 0), QPointF(0, -r.height() * 0.34));
        p.restore();
    }

    void Bell(QPainter& p, const QRectF& r)
    {
        QPainterPath bell;
        const double w = r.width();
        // Two mirrored curves run from the lower left up to the top centre and down to the lower
        // right; closeSubpath draws the straight rim.
        bell.moveTo(r.left() + w * 0.15, r.top() + w * 0.75);
        bell.cubicTo(r.left() + w * 0.3, r.top() + w * 0.6, r.left() + w * 0.2, r.top() + w * 0.15, r.center().x(),
            r.top() + w * 0.15);
        bell.cubicTo(r.right() - w * 0.2, r.top() + w * 0.15, r.right() - w * 0.3, r.top() + w * 0.6,
            r.right() - w * 0.15, r.top() + w * 0.75);
        bell.closeSubpath();
        p.setPen(QPen(Accent.darker(130), w / 20));
        p.setBrush(QColor(0xf2, 0xc1, 0x2e));
        p.drawPath(bell);
        // The clapper is a circle centred just below the rim.
        p.drawEllipse(QPointF(r.center().x(), r.top() + w * 0.82), w * 0.08, w * 0.08);
    }

    void Globe(QPainter& p, const QRectF& r)
    {
        const QRectF g = r.adjusted(r.width() / 10, r.width() / 10, -r.width() / 10, -r.width() / 10);
        p.setPen(QPen(Accent.darker(140), r.width() / 22));
        p.setBrush(QColor(0x7c, 0xc4, 0xf2));
        p.drawEllipse(g);
        p.setBrush(Qt::NoBrush);
        // A narrower ellipse, 40% of the globe's width, draws the meridians; the two lines add the
        // axis and the equator.
        p.drawEllipse(g.adjusted(g.width() * 0.3, 0, -g.width() * 0.3, 0));
        p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
        p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
    }

    void Note(QPainter& p, const QRectF& r)
    {
        const double w = r.width();
        p.setPen(QPen(Qt::black, w / 14));
        p.setBrush(Accent);
        // Two note heads, with stems rising from their right sides and a slanted beam joining the
        // stem tops.
        p.drawEllipse(QPointF(r.left() + w * 0.32, r.top() + w * 0.75), w * 0.14, w * 0.1);
        p.drawEllipse(QPointF(r.left() + w * 0.72, r.top() + w * 0.65), w * 0.14, w * 0.1);
        p.drawLine(QPointF(r.left() + w * 0.45, r.top() + w * 0.75), QPointF(r.left() + w * 0.45, r.top() + w * 0.2));
        p.drawLine(QPointF(r.left() + w * 0.85, r.top() + w * 0.65), QPointF(r.left() + w * 0.85, r.top() + w * 0.12));
        p.drawLine(QPointF(r.left() + w * 0.45, r.top() + w * 0.2), QPointF(r.left() + w * 0.85, r.top() + w * 0.12));
    }

    void SyncArrows(QPainter& p, const QRectF& r)
    {
        const double w = r.width();
        const QRectF ring = r.adjusted(w * 0.18, w * 0.18, -w * 0.18, -w * 0.18);
        p.setPen(QPen(QColor(0x27, 0xae, 0x60), w / 9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt's arcs take sixteenths of a degree, counted counter-clockwise from 3 o'clock. These
        // two 150° arcs leave 30° gaps, from 0° to 30° and from 180° to 210°.
        p.drawArc(ring, 30 * 16, 150 * 16);
        p.drawArc(ring, 210 * 16, 150 * 16);
        // A small clock in the middle 36% of the square, with the hour hand up and the minute hand
        // at 3.
        ClockFace(p, r.adjusted(w * 0.32, w * 0.32, -w * 0.32, -w * 0.32), 0, 90);
    }

    void Help(QPainter& p, const QRectF& r)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        QFont font = p.font();
        font.setBold(true);
        // The question mark is 70% of the disc's height.
        font.setPixelSize(static_cast<int>(r.height() * 0.7));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    }

    void Gear(QPainter& p, const QRectF& r)
    {
        const double w = r.width();
        p.save();
        p.translate(r.center());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5d, 0x6d, 0x7e));
        // One rectangle serves for all eight teeth: the painter turns 45° after each one, back to
        // the start after eight.
        for (int tooth = 0; tooth < 8; ++tooth) {
            p.drawRect(QRectF(-w * 0.08, -w * 0.46, w * 0.16, w * 0.2));
            p.rotate(45);
        }
        // The body's radius, 0.33 of the side, covers the teeth's inner ends at 0.26; the light
        // circle after it is the hole.
        p.drawEllipse(QPointF(0, 0), w * 0.33, w * 0.33);
        p.setBrush(Light);
        p.drawEllipse(QPointF(0, 0), w * 0.13, w * 0.13);
        p.restore();
    }

} // namespace

QPixmap PagePicture(Picture picture, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size, size);
    switch (picture) {
    case Picture::WorkTimer:
        ClockFace(p, r, 120, 0);
        break;
    case Picture::Alarms:
        Bell(p, r);
        break;
    case Picture::WorldTime:
        Globe(p, r);
        break;
    case Picture::Sounds:
        Note(p, r);
        break;
    case Picture::TimeSync:
        SyncArrows(p, r);
        break;
    case Picture::Help:
        Help(p, r);
        break;
    case Picture::Configuration:
        Gear(p, r);
        break;
    }
    return pixmap;
}

QPixmap ProgramPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Hands at 300° and 60°, hour near 10 and minute at 10, show about ten past ten.
    ClockFace(p, QRectF(0, 0, size, size), 300, 60);
    p.end();
    return pixmap;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Several sizes are given so that QIcon can pick the nearest pixmap rather than scale one.
    for (int size : { 16, 22, 24, 32, 48, 64, 128 }) {
        icon.addPixmap(ProgramPicture(size));
    }
    return icon;
}

QIcon TimerIcon(bool running)
{
    QIcon icon;
    for (int size : { 16, 24, 32 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
        const QColor disc = running ? QColor(0x2e, 0xa0, 0x43) : QColor(0xd0, 0x3b, 0x35);
        // The outline grows with the icon: 1 pixel at 16, 2 pixels at 32.
        p.setPen(QPen(disc.darker(140), size / 16.0));
        p.setBrush(disc);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const double w = r.width();
        if (running) {
            // A play triangle pointing right, from 38% to 74% across and centred vertically.
            const QPointF mark[] = { { r.left() + w * 0.38, r.top() + w * 0.28 },
                { r.left() + w * 0.38, r.top() + w * 0.72 }, { r.left() + w * 0.74, r.top() + w * 0.5 } };
            p.drawPolygon(mark, 3);
        } else {
            // The stop square is 36% of the width, centred because 0.32 + 0.18 = 0.5.
            p.drawRect(QRectF(r.left() + w * 0.32, r.top() + w * 0.32, w * 0.36, w * 0.36));
        }
        // Painting ends before the pixmap goes into the icon, because this painter lives until the
        // end of the loop body.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace Artwork
