// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splash_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace kv {

namespace {

// The throttle body is drawn on a design canvas of this size and scaled to the picture.
constexpr double kCanvasWidth = 360;
// Every coordinate below is in canvas units; a 720 by 546 picture, for example, scales everything
// by 2 in both directions.
constexpr double kCanvasHeight = 273;

// The two bores sit 68 units either side of x 180, the middle of the canvas; the injectors of the
// fuel rail stand on these same centres.
constexpr std::array<QPointF, 2> kBoreCentres{QPointF(112, 146), QPointF(248, 146)};
// The ring around each bore is therefore 60 - 45 = 15 units wide.
constexpr double kBoreLip = 60;   // outer radius of the cast ring around a bore
constexpr double kBoreInner = 45; // radius of the bore itself

QLinearGradient Brushed(const QRectF& area, const QColor& light, const QColor& dark) {
    QLinearGradient metal(area.topLeft(), area.bottomRight());
    metal.setColorAt(0.0, light);
    metal.setColorAt(0.45, dark.lighter(135));
    metal.setColorAt(0.55, light.darker(108));
    metal.setColorAt(1.0, dark);
    return metal;
}

// Black plastic lit from the left, across the part.
QLinearGradient Plastic(const QRectF& area) {
    // Runs across the part's width only, so the shading is the same at every height.
    QLinearGradient plastic(area.topLeft(), area.topRight());
    plastic.setColorAt(0.0, QColor(70, 72, 78));
    plastic.setColorAt(0.4, QColor(40, 41, 46));
    plastic.setColorAt(1.0, QColor(16, 16, 18));
    return plastic;
}

void DrawBackground(QPainter& p) {
    QLinearGradient studio(0, 0, 0, kCanvasHeight);
    studio.setColorAt(0.0, QColor(236, 239, 243));
    studio.setColorAt(0.7, QColor(196, 202, 211));
    studio.setColorAt(1.0, QColor(160, 167, 178));
    p.fillRect(QRectF(0, 0, kCanvasWidth, kCanvasHeight), studio);

    // The shadow the part casts on the table.
    QRadialGradient shadow(QPointF(180, 250), 170);
    shadow.setColorAt(0.0, QColor(40, 45, 55, 120));
    shadow.setColorAt(1.0, QColor(40, 45, 55, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.save();
    p.translate(180, 250);
    p.scale(1.0, 0.16);
    p.drawEllipse(QPointF(0, 0), 170, 170);
    p.restore();
}

void DrawBolt(QPainter& p, const QPointF& centre, double radius) {
    // The highlight is moved up and left by 0.4 of the radius, and the gradient reaches 1.6 radii,
    // so the lower right of the head stays dark.
    QRadialGradient head(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    head.setColorAt(0.0, QColor(250, 250, 250));
    head.setColorAt(0.5, QColor(150, 154, 160));
    head.setColorAt(1.0, QColor(70, 72, 78));
    p.setBrush(head);
    p.setPen(QPen(QColor(50, 52, 58), 0.8));
    QPolygonF hexagon;
    for (int corner = 0; corner < 6; ++corner) {
        // The corners start at 30 degrees and step by 60, so they point up and down and the flat
        // sides of the hexagon stand at left and right.
        const double angle = M_PI / 6 + corner * M_PI / 3;
        hexagon << centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
    }
    p.drawPolygon(hexagon);
    p.setBrush(QColor(60, 62, 68));
    p.drawEllipse(centre, radius * 0.35, radius * 0.35);
}

void DrawFlange(QPainter& p) {
    // The plate spans x 34 to 326 and y 76 to 218; the four corner bolts sit 20 units inside its
    // edges (54, 306, 96, 198), and the other two sit at x 180.
    const QRectF plate(34, 76, 292, 142);
    QPainterPath outline;
    outline.addRoundedRect(plate, 22, 22);
    p.setPen(QPen(QColor(70, 74, 82), 1.4));
    p.setBrush(Brushed(plate, QColor(228, 230, 233), QColor(120, 125, 133)));
    p.drawPath(outline);
    // A bevel along the top edge catches the light.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.6));
    // The bevel starts and ends 22 units in, clear of the rounded corners of radius 22.
    p.drawLine(QPointF(plate.left() + 22, plate.top() + 2),
               QPointF(plate.right() - 22, plate.top() + 2));
    for (const QPointF& bolt : {QPointF(54, 96), QPointF(306, 96), QPointF(54, 198),
                                QPointF(306, 198), QPointF(180, 92), QPointF(180, 202)}) {
        DrawBolt(p, bolt, 7);
    }
}

void DrawBore(QPainter& p, const QPointF& centre) {
    // The cast ring around the bore.
    QRadialGradient ring(centre - QPointF(18, 22), kBoreLip * 1.5);
    ring.setColorAt(0.0, QColor(250, 251, 252));
    ring.setColorAt(0.55, QColor(176, 180, 187));
    ring.setColorAt(1.0, QColor(92, 96, 104));
    p.setBrush(ring);
    p.setPen(QPen(QColor(60, 63, 70), 1.2));
    p.drawEllipse(centre, kBoreLip, kBoreLip);

    // The machined lip: a bright chamfer.
    QRadialGradient chamfer(centre, kBoreInner + 6);
    chamfer.setColorAt(0.86, QColor(120, 124, 130));
    chamfer.setColorAt(0.93, QColor(245, 246, 248));
    chamfer.setColorAt(1.0, QColor(150, 154, 160));
    p.setBrush(chamfer);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, kBoreInner + 6, kBoreInner + 6);

    // The dark throat.
    QRadialGradient throat(centre + QPointF(8, 10), kBoreInner * 1.2);
    throat.setColorAt(0.0, QColor(14, 15, 18));
    throat.setColorAt(0.7, QColor(40, 42, 48));
    throat.setColorAt(1.0, QColor(95, 98, 106));
    p.setBrush(throat);
    p.drawEllipse(centre, kBoreInner, kBoreInner);

    // The butterfly, half open, seen edge-on as an ellipse, and the shaft across the bore.
    p.save();
    QPainterPath bore;
    bore.addEllipse(centre, kBoreInner - 1, kBoreInner - 1);
    // Clipping to a radius of 44 keeps the butterfly and the shaft inside the bore; save and
    // restore undo the clip and the transform.
    p.setClipPath(bore);
    p.translate(centre);
    p.rotate(-8);
    QLinearGradient brass(0, -16, 0, 16);
    brass.setColorAt(0.0, QColor(236, 206, 132));
    brass.setColorAt(0.5, QColor(184, 148, 70));
    brass.setColorAt(1.0, QColor(110, 84, 34));
    p.setBrush(brass);
    p.setPen(QPen(QColor(80, 60, 20), 0.8));
    // Half-axes of 43 and 15 draw the plate as a flattened disc tilted by 8 degrees.
    p.drawEllipse(QPointF(0, 0), kBoreInner - 2, 15);
    p.setPen(QPen(QColor(60, 60, 64), 5));
    p.drawLine(QPointF(-kBoreInner, 0), QPointF(kBoreInner, 0));
    p.setPen(QPen(QColor(200, 200, 205), 1.4));
    p.drawLine(QPointF(-kBoreInner, -1.5), QPointF(kBoreInner, -1.5));
    p.setBrush(QColor(210, 212, 216));
    p.setPen(QPen(QColor(60, 60, 64), 0.8));
    p.drawEllipse(QPointF(-12, 0), 3.2, 3.2);
    p.drawEllipse(QPointF(12, 0), 3.2, 3.2);
    p.restore();

    // The light on the lip.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    const QRectF lip(centre.x() - kBoreLip + 4, centre.y() - kBoreLip + 4, 2 * kBoreLip - 8,
                     2 * kBoreLip - 8);
    // Qt gives arc angles in sixteenths of a degree: this arc starts at 100 degrees and runs 70
    // degrees anticlockwise over the upper left of the lip, 4 units inside it.
    p.drawArc(lip, 100 * 16, 70 * 16);
}

void DrawFuelRail(QPainter& p) {
    // The injectors stand in their bosses on top of the bores.
    for (const QPointF& centre : kBoreCentres) {
        // The injectors run from y 56 to 86 and are drawn before the rail (y 40 to 60), so the
        // rail covers their tops.
        const QRectF injector(centre.x() - 9, 56, 18, 30);
        p.setBrush(Plastic(injector));
        p.setPen(QPen(QColor(10, 10, 12), 0.8));
        p.drawRoundedRect(injector, 3, 3);
        // The injector's plug.
        p.setBrush(QColor(40, 40, 44));
        p.drawRoundedRect(QRectF(centre.x() + 8, 62, 14, 10), 2, 2);
    }
    const QRectF rail(68, 40, 224, 20);
    QLinearGradient anodised(0, rail.top(), 0, rail.bottom());
    anodised.setColorAt(0.0, QColor(255, 120, 110));
    anodised.setColorAt(0.35, QColor(214, 30, 28));
    anodised.setColorAt(1.0, QColor(110, 8, 10));
    p.setBrush(anodised);
    p.setPen(QPen(QColor(80, 5, 8), 1.0));
    p.drawRoundedRect(rail, 6, 6);
    // Fuel fittings at both ends.
    for (double x : {rail.left() - 14, rail.right()}) {
        const QRectF fitting(x, 44, 14, 12);
        p.setBrush(Brushed(fitting, QColor(90, 140, 230), QColor(20, 40, 110)));
        p.setPen(QPen(QColor(10, 20, 60), 0.8));
        p.drawRoundedRect(fitting, 2, 2);
    }
}

void DrawLinkage(QPainter& p) {
    // The throttle lever on the right end of the shaft, with its cable stop and spring.
    const QPointF shaftEnd(326, 146);
    QPainterPath lever;
    lever.moveTo(shaftEnd + QPointF(-8, 8));
    lever.lineTo(shaftEnd + QPointF(8, 8));
    lever.lineTo(QPointF(352, 98));
    lever.lineTo(QPointF(338, 92));
    lever.closeSubpath();
    p.setBrush(Brushed(lever.boundingRect(), QColor(240, 240, 242), QColor(100, 104, 112)));
    p.setPen(QPen(QColor(50, 52, 58), 1.0));
    p.drawPath(lever);
    DrawBolt(p, shaftEnd, 9);
    p.setBrush(QColor(30, 30, 34));
    p.drawEllipse(QPointF(345, 95), 5, 5);

    QPainterPath spring;
    spring.moveTo(QPointF(330, 168));
    // Eight points alternate between x 344 and 332 and step down 5 units at a time, from y 172 to
    // 207.
    for (int turn = 0; turn < 8; ++turn) {
        spring.lineTo(QPointF(turn % 2 == 0 ? 344 : 332, 172 + turn * 5));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 40, 44), 1.6));
    p.drawPath(spring);
}

void DrawSensor(QPainter& p) {
    // The throttle position sensor on the left end of the shaft, with its plug.
    const QRectF housing(8, 118, 34, 56);
    p.setBrush(Plastic(housing));
    p.setPen(QPen(QColor(8, 8, 10), 1.0));
    p.drawRoundedRect(housing, 8, 8);
    p.setBrush(QColor(50, 52, 58));
    p.drawRoundedRect(QRectF(14, 102, 22, 18), 3, 3);
    p.setPen(QPen(QColor(120, 122, 130), 1.0));
    p.drawLine(QPointF(16, 128), QPointF(34, 128));
    DrawBolt(p, QPointF(25, 160), 4.5);
}

} // namespace

// The pixmap starts uninitialised; DrawBackground fills the whole canvas first, and then the parts
// are painted back to front so that each covers the ones before it. When the size does not keep
// the 360 by 273 proportions, the two scale factors differ and the picture is stretched.
QPixmap DrawThrottleBodies(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kCanvasWidth, size.height() / kCanvasHeight);
    DrawBackground(p);
    DrawFlange(p);
    for (const QPointF& centre : kBoreCentres) {
        DrawBore(p, centre);
    }
    DrawFuelRail(p);
    DrawLinkage(p);
    DrawSensor(p);
    return picture;
}

} // namespace kv
