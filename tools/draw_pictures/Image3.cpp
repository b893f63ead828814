// Image3: a planetary system seen from above at a slant, on a warm starry ground, with
// an asteroid belt running diagonally across the upper right.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>

#include <cmath>
#include <numbers>

// Paints the picture in layers from back to front: gradient ground, glows and stars, asteroid
// belt, orbits with their planets and moons, and last the sun. One generator with a fixed seed
// drives the scatter, so adding or removing a random draw shifts those that follow. Planets are
// placed in screen coordinates, because their shading needs the direction to the sun.
QImage DrawImage3()
{
    QImage image = NewCanvas(280, 173, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient ground(0, 0, 280, 173);
    ground.setColorAt(0, QColor(92, 58, 22));
    ground.setColorAt(0.5, QColor(54, 32, 12));
    ground.setColorAt(1, QColor(26, 14, 6));
    p.fillRect(image.rect(), ground);
    Rng rng(173);
    for (int i = 0; i < 10; ++i)
        DrawGlow(p, {rng.Range(0, 280), rng.Range(0, 173)}, rng.Range(30, 80), QColor(200, 140, 60, 26));
    DrawStars(p, QRectF(0, 0, 280, 173), 260, rng, QColor(255, 230, 190));

    // Asteroid belt: a diagonal band of specks, dense along its middle.
    for (int i = 0; i < 420; ++i) {
        const double along = rng.Range(0, 1);
        // The sum of three values between 0 and 1 tends towards 1.5, so the specks crowd around
        // the middle of the band, with offsets of at most 13.5 either way.
        const double across = (rng.Unit() + rng.Unit() + rng.Unit() - 1.5) * 9;
        const QPointF at(150 + along * 140 + across * 0.5, -6 + along * 80 + across);
        p.setPen(Qt::NoPen);
        p.setBrush(Mix(QColor(150, 120, 90), QColor(230, 200, 160), rng.Unit()));
        const double s = rng.Range(0.4, 1.3);
        p.drawEllipse(at, s, s * 0.8);
    }

    const QPointF sun(138, 92);
    const double tilt = -12;
    struct Orbit {
        double rx, ry, phase, size;
        QColor planet;
        int moons;
    };
    const Orbit orbits[] = {{30, 12, 0.6, 2.6, QColor(190, 170, 150), 0},  {50, 21, 2.3, 3.4, QColor(230, 190, 120), 0},
                            {72, 30, 4.1, 3.8, QColor(90, 150, 230), 1},   {96, 40, 5.5, 3.2, QColor(210, 90, 50), 0},
                            {132, 54, 1.1, 7.0, QColor(220, 170, 110), 2}, {168, 70, 3.3, 5.6, QColor(230, 210, 150), 1},
                            {206, 86, 2.3, 4.6, QColor(140, 200, 220), 0}};
    for (const Orbit& o : orbits) {
        p.save();
        p.translate(sun);
        p.rotate(tilt);
        p.setPen(QPen(QColor(255, 255, 255, 170), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), o.rx, o.ry);
        const QPointF at(o.rx * std::cos(o.phase), o.ry * std::sin(o.phase));
        p.restore();
        const double rad = tilt * std::numbers::pi / 180;
        // Repeats by hand the rotation that restore has just dropped. For the first orbit, (24.8,
        // 6.8) turns into about (25.6, 1.5), so the planet stands near (163.6, 93.5).
        const QPointF planet = sun + QPointF(at.x() * std::cos(rad) - at.y() * std::sin(rad), at.x() * std::sin(rad) + at.y() * std::cos(rad));
        // The division needs planet and sun to be apart, which the nonzero orbit radii guarantee.
        const QPointF light = (sun - planet) / std::hypot((sun - planet).x(), (sun - planet).y());
        DrawSphere(p, planet, o.size, o.planet, o.planet.darker(500), light);
        for (int m = 0; m < o.moons; ++m) {
            const double a = 0.8 + m * 2.4;
            DrawSphere(p, planet + QPointF(std::cos(a), std::sin(a) * 0.6) * (o.size + 4), 1.3, QColor(200, 200, 200), QColor(40, 40, 40), light);
        }
    }

    // Drawn last and from wide to narrow, so the glow also falls over the innermost orbit, whose
    // radii of 30 and 12 lie within 70.
    DrawGlow(p, sun, 70, QColor(255, 180, 70, 130));
    DrawGlow(p, sun, 26, QColor(255, 230, 150, 240), 0.2);
    DrawGlow(p, sun, 10, QColor(255, 255, 235, 255), 0.6);
    return image;
}
