// Image7: the solar system as a diagram: concentric coloured orbits round the sun, the
// outer ones running off the picture, and small planets drawn as lit spheres.
#include "Paint.h"
#include "Pictures.h"

#include <QPainterPath>

#include <cmath>

namespace {

// Builds the diagram from back to front: stars, nine orbits, the planets on them and last the glow
// of the sun. Arrays sharing one index give each orbit its colour, radius and planet angle, and
// two lambdas turn that index into a position and a direction back to the sun. The banded planet
// is a sphere with clipped stripes; the ringed one has half its ring painted before the sphere and
// half after.
void DrawRinged(QPainter& p, QPointF c, double r)
{
    p.save();
    p.translate(c);
    p.rotate(-18);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 190, 140, 200), 1.6));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this half runs through the bottom of the ring and goes behind the sphere.
    p.drawArc(QRectF(-r * 2.1, -r * 0.6, r * 4.2, r * 1.2), 180 * 16, 180 * 16);
    p.restore();
    // The light is fixed to suit the one caller: at phase 2.3 the direction back to the sun is
    // about (0.67, -0.75). Moving that planet means changing this too.
    DrawSphere(p, c, r, QColor(226, 196, 140), QColor(40, 28, 12), QPointF(0.7, -0.7));
    p.save();
    p.translate(c);
    p.rotate(-18);
    p.setPen(QPen(QColor(230, 210, 160, 230), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-r * 2.1, -r * 0.6, r * 4.2, r * 1.2), 0, 180 * 16);
    p.restore();
}

void DrawBanded(QPainter& p, QPointF c, double r, QPointF light)
{
    DrawSphere(p, c, r, QColor(214, 170, 120), QColor(30, 20, 10), light);
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    p.save();
    p.setClipPath(disc);
    // The outer stripes lie 0.84 r from the centre, where the disc is only about 0.54 r wide each
    // way, so the clip has to trim them.
    for (int i = -3; i <= 3; ++i) {
        p.setPen(QPen(QColor(140, 90, 50, 110), r * 0.16));
        p.drawLine(c + QPointF(-r, i * r * 0.28), c + QPointF(r, i * r * 0.28 + 1));
    }
    p.restore();
}

}  // namespace

QImage DrawImage7()
{
    QImage image = NewCanvas(280, 167, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    Rng rng(167);
    DrawStars(p, QRectF(0, 0, 280, 167), 280, rng, QColor(210, 220, 255));

    const QPointF sun(128, 84);
    const QColor colours[] = {QColor(0, 170, 170),  QColor(60, 200, 70),  QColor(60, 110, 255),
                              QColor(255, 150, 30), QColor(230, 50, 40),  QColor(170, 80, 230),
                              QColor(240, 220, 40), QColor(120, 200, 255), QColor(255, 110, 190)};
    const double radii[] = {16, 25, 35, 47, 64, 84, 106, 130, 156};
    const double phases[] = {0.4, 2.6, 5.2, 3.9, 1.6, 3.25, 2.3, 2.75, 5.75};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        p.setPen(QPen(colours[i], 0.9));
        p.drawEllipse(sun, radii[i], radii[i]);
    }

    // Y grows downwards, so a positive sine puts a planet below the sun. The last one, at radius
    // 156 and phase 5.75, lands near (262, 5), just inside the frame.
    const auto at = [&](int i) { return sun + QPointF(std::cos(phases[i]), std::sin(phases[i])) * radii[i]; };
    const auto light = [&](int i) { return -QPointF(std::cos(phases[i]), std::sin(phases[i])); };
    DrawSphere(p, at(0), 2.2, QColor(170, 160, 150), QColor(20, 20, 20), light(0));
    DrawSphere(p, at(1), 3.2, QColor(240, 210, 150), QColor(40, 30, 10), light(1));
    DrawSphere(p, at(2), 3.6, QColor(150, 200, 255), QColor(10, 20, 50), light(2));  // blue-white
    DrawSphere(p, at(3), 3.0, QColor(220, 100, 60), QColor(30, 10, 5), light(3));
    DrawBanded(p, at(4), 8.5, light(4));
    DrawSphere(p, at(5), 4.5, QColor(140, 210, 230), QColor(10, 30, 40), light(5));  // bluish, at the left
    DrawRinged(p, at(6), 6.5);                                                          // lower left
    DrawSphere(p, at(7), 5.5, QColor(90, 130, 240), QColor(8, 12, 40), light(7));     // bluish, at the left
    DrawSphere(p, at(8), 5.0, QColor(200, 190, 170), QColor(30, 26, 20), light(8));

    DrawGlow(p, sun, 26, QColor(255, 200, 60, 140));
    DrawGlow(p, sun, 10, QColor(255, 230, 80, 255), 0.6);
    return image;
}
