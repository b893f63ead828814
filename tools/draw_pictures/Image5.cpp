// Image5: the second law: a tilted orbit, the sun off its centre towards the upper left,
// faint radii to the orbit and one shaded wedge where the planet is.
#include "Paint.h"
#include "Pictures.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

QImage DrawImage5()
{
    QImage image = NewCanvas(280, 159, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    Rng rng(159);
    DrawStars(p, QRectF(0, 0, 280, 159), 300, rng, QColor(200, 210, 255));

    const QPointF centre(142, 82);
    const double a = 122, b = 62, tilt = -14 * std::numbers::pi / 180;
    const auto orbitPoint = [&](double t) {
        const double x = a * std::cos(t), y = b * std::sin(t);
        return centre + QPointF(x * std::cos(tilt) - y * std::sin(tilt), x * std::sin(tilt) + y * std::cos(tilt));
    };
    const double c = std::sqrt(a * a - b * b) * 0.78;
    const QPointF sun = centre + QPointF(-c * std::cos(tilt), -c * std::sin(tilt));

    // Faint radii at equal steps of time would bunch near the sun; these are just guides.
    p.setPen(QPen(QColor(200, 210, 200, 60), 0.7));
    for (int i = 0; i < 12; ++i) p.drawLine(sun, orbitPoint(2 * std::numbers::pi * i / 12 + 0.2));

    QPainterPath wedge(sun);
    for (int i = 0; i <= 30; ++i) wedge.lineTo(orbitPoint(0.55 + 0.6 * i / 30));
    wedge.closeSubpath();
    QRadialGradient shade(sun, 150);
    shade.setColorAt(0, QColor(190, 210, 190, 200));
    shade.setColorAt(1, QColor(120, 150, 130, 150));
    p.setPen(QPen(QColor(210, 230, 210, 200), 0.8));
    p.setBrush(shade);
    p.drawPath(wedge);

    p.setPen(QPen(QColor(230, 230, 220, 210), 1.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath orbit;
    for (int i = 0; i <= 180; ++i) {
        const QPointF q = orbitPoint(2 * std::numbers::pi * i / 180);
        i == 0 ? orbit.moveTo(q) : orbit.lineTo(q);
    }
    p.drawPath(orbit);

    DrawGlow(p, sun, 44, QColor(255, 200, 60, 150));
    DrawGlow(p, sun, 16, QColor(255, 240, 120, 255), 0.45);
    DrawGlow(p, sun, 6, QColor(255, 255, 230, 255), 0.6);

    const QPointF planet = orbitPoint(1.15);
    const QPointF toSun = (sun - planet) / std::hypot((sun - planet).x(), (sun - planet).y());
    DrawSphere(p, planet, 7, QColor(196, 140, 86), QColor(12, 8, 4), toSun);
    return image;
}
