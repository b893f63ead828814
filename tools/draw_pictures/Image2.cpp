// Image2: the gardener's construction of an ellipse. Two pins stand at the foci on the
// long axis (row 148), a loop of string runs from them to a pencil, and the pencil's tip
// traces the outline.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// Paints the scene from one ellipse: its centre and semi-axes give the foci, and a point on its
// curve gives the pencil tip, so curve, string, pins and pencil stay in agreement when these
// constants change. The pin and pencil helpers take a single contact point and build the rest as
// offsets from it. Painting runs from back to front: axis, curve, string, pins, pencil.
constexpr double kCx = 113.5, kCy = 148.5;  // row 148's centre
constexpr double kA = 95, kB = 50;
// sqrt(9025 - 2500) is about 80.8, which puts the foci near x = 32.7 and x = 194.3.
const double kC = std::sqrt(kA * kA - kB * kB);

void DrawPin(QPainter& p, QPointF point, const QColor& colour)
{
    // Shadow first, falling to the lower right on the paper.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 196, 200, 200));
    QPainterPath shadow;
    shadow.moveTo(point);
    shadow.lineTo(point + QPointF(16, -4));
    shadow.lineTo(point + QPointF(22, -1));
    shadow.lineTo(point + QPointF(2, 2));
    shadow.closeSubpath();
    p.drawPath(shadow);
    p.drawEllipse(point + QPointF(23, -3), 6, 3.5);

    // Needle, then the grip and the head, leaning a little to the left.
    const QPointF top = point + QPointF(-4, -16);
    p.setPen(QPen(QColor(150, 150, 158), 1.3));
    p.drawLine(point, top);
    QLinearGradient grip(top + QPointF(-5, 0), top + QPointF(5, 0));
    grip.setColorAt(0, colour.darker(150));
    grip.setColorAt(0.35, colour.lighter(130));
    grip.setColorAt(1, colour.darker(170));
    p.setPen(Qt::NoPen);
    p.setBrush(grip);
    p.drawEllipse(top + QPointF(0, -1), 6.5, 2.8);
    p.drawRect(QRectF(top.x() - 3, top.y() - 10, 6, 9));
    // The highlight's centre sits up and to the left of the head's own centre, which makes the
    // flat ellipse look round.
    QRadialGradient head(top + QPointF(-2.5, -14), 7);
    head.setColorAt(0, colour.lighter(160));
    head.setColorAt(0.5, colour);
    head.setColorAt(1, colour.darker(160));
    p.setBrush(head);
    p.drawEllipse(top + QPointF(0, -12), 6, 5);
}

// The parts are laid out along the x axis with the tip at the origin, and translate and rotate put
// them in place as one. The gradients use the same local frame, so the shading turns with the
// pencil. The save and restore pair keeps the transform away from the caller.
void DrawPencil(QPainter& p, QPointF tip)
{
    // Along the pencil: 0 at the tip, growing up and to the right.
    const double angle = -62.0;
    p.save();
    p.translate(tip);
    p.rotate(angle);
    const double r = 5.0;
    QLinearGradient across(0, -r, 0, r);
    across.setColorAt(0, QColor(238, 82, 70));
    across.setColorAt(0.4, QColor(214, 34, 30));
    across.setColorAt(1, QColor(120, 12, 14));
    QPainterPath wood;
    wood.moveTo(5, -1.2);
    wood.lineTo(17, -r);
    wood.lineTo(17, r);
    wood.lineTo(5, 1.2);
    wood.closeSubpath();
    QLinearGradient woodShade(0, -r, 0, r);
    woodShade.setColorAt(0, QColor(244, 214, 166));
    woodShade.setColorAt(1, QColor(186, 142, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(woodShade);
    p.drawPath(wood);
    // The lead reaches to 5.5 while the wood starts at 5, so painting it second covers the joint.
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(5.5, -1.5);
    lead.lineTo(5.5, 1.5);
    lead.closeSubpath();
    p.setBrush(QColor(52, 52, 58));
    p.drawPath(lead);
    p.setBrush(across);
    p.drawRect(QRectF(17, -r, 78, 2 * r));
    p.setPen(QPen(QColor(255, 140, 120, 160), 0.8));
    p.drawLine(QPointF(18, -2.2), QPointF(94, -2.2));
    QLinearGradient metal(0, -r, 0, r);
    metal.setColorAt(0, QColor(222, 222, 228));
    metal.setColorAt(0.45, QColor(160, 160, 168));
    metal.setColorAt(1, QColor(96, 96, 104));
    p.setPen(Qt::NoPen);
    p.setBrush(metal);
    p.drawRect(QRectF(95, -r - 0.4, 9, 2 * r + 0.8));
    p.setPen(QPen(QColor(110, 110, 118), 0.7));
    for (double x : {97.5, 100.0, 102.5}) p.drawLine(QPointF(x, -r), QPointF(x, r));
    QLinearGradient rubber(0, -r, 0, r);
    rubber.setColorAt(0, QColor(252, 188, 196));
    rubber.setColorAt(1, QColor(206, 120, 138));
    p.setPen(Qt::NoPen);
    p.setBrush(rubber);
    // Starts at 103, one unit inside the metal band that ends at 104, so the two parts overlap.
    p.drawRoundedRect(QRectF(103, -r, 13, 2 * r), 3, 3);
    p.restore();
}

}  // namespace

QImage DrawImage2()
{
    QImage image = NewCanvas(227, 211, Qt::transparent);
    QPainter p(&image);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(0, 148, image.width(), 1, QColor(40, 90, 220));

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(86, 30, 120), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kCx, kCy), kA, kB);

    // The sine is subtracted because y grows downwards; 128 degrees gives a tip near (55.0,
    // 109.1). As that point is on the ellipse, the two string lengths, about 45.3 and 144.7, add
    // up to 2 * kA = 190.
    const double t = 128.0 * std::numbers::pi / 180.0;
    const QPointF tip(kCx + kA * std::cos(t), kCy - kB * std::sin(t));
    const QPointF left(kCx - kC, kCy), right(kCx + kC, kCy);
    p.setPen(QPen(QColor(246, 140, 24), 1.3));
    p.drawLine(tip, left);
    p.drawLine(tip, right);

    DrawPin(p, left, QColor(224, 30, 30));
    DrawPin(p, right, QColor(250, 212, 20));
    DrawPencil(p, tip);
    return image;
}
