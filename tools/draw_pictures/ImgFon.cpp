// Img_fon: a warm space panorama. The left third stays dark because the portrait and
// its caption are painted over it; the sun and its flare sit near the right end.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// Composes the panorama in layers, each painted over the one before: sky gradient, nebula, stars,
// the giant, light streaks, the rocky planet, a small sphere and the sun with its flare. The
// nebula and the stars draw on one random generator in turn, so an extra draw in the nebula loop
// also moves the stars. The giant's bands and the rocky planet's craters have generators of their
// own and can change without disturbing the rest. Nebula opacity is scaled by x, from a fifth at
// 380 to full strength at 700, which blends the glow into the dark left side.
void DrawNebula(QPainter& p, Rng& rng)
{
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Range(380, 1184);
        const double y = rng.Range(-20, 210);
        const double r = rng.Range(60, 190);
        QColor c = Mix(QColor(120, 66, 20), QColor(190, 130, 50), rng.Unit());
        c.setAlpha(static_cast<int>(rng.Range(10, 34) * std::min(1.0, (x - 300) / 400)));
        DrawGlow(p, {x, y}, r, c);
    }
}

void DrawGiant(QPainter& p, QPointF c, double r)
{
    QRadialGradient body(c + QPointF(r * 0.35, -r * 0.1), r * 1.3);
    body.setColorAt(0, QColor(92, 60, 30));
    body.setColorAt(0.55, QColor(48, 30, 16));
    body.setColorAt(1, QColor(14, 9, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(c, r, r);

    // Faint cloud bands across the disc.
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    p.save();
    p.setClipPath(disc);
    Rng bands(77);
    for (int i = 0; i < 14; ++i) {
        const double y = c.y() - r + bands.Range(0, 2 * r);
        QColor band = Mix(QColor(120, 80, 40), QColor(60, 36, 18), bands.Unit());
        band.setAlpha(34);
        p.setPen(QPen(band, bands.Range(3, 12)));
        p.drawLine(QPointF(c.x() - r, y), QPointF(c.x() + r, y + bands.Range(-6, 6)));
    }
    // This brings back the NoPen set before the save; without it the crescent and halo would be
    // outlined with the last band's pen.
    p.restore();

    // The lit right limb: the disc minus itself moved left, glowing gold.
    QPainterPath shifted;
    shifted.addEllipse(c - QPointF(r * 0.12, 0), r, r);
    // The crescent is 0.12 r thick at the far right, about 21 pixels for a radius of 172, and
    // thins towards its tips. The gradient is fully transparent left of 0.7 r, so the tips fade
    // out.
    const QPainterPath crescent = disc.subtracted(shifted);
    QLinearGradient gold(c.x() + r * 0.7, 0, c.x() + r, 0);
    gold.setColorAt(0, QColor(255, 190, 90, 0));
    gold.setColorAt(0.8, QColor(255, 205, 120, 200));
    gold.setColorAt(1, QColor(255, 236, 180, 255));
    p.setBrush(gold);
    p.drawPath(crescent);
    // Stops are fractions of 1.08 r, so the peak at 0.93 falls at about 1.004 r, right on the
    // limb, and nothing shows inside 0.97 r.
    QRadialGradient halo(c, r * 1.08);
    halo.setColorAt(0.9, QColor(255, 180, 80, 0));
    halo.setColorAt(0.93, QColor(255, 190, 100, 70));
    halo.setColorAt(1, QColor(255, 160, 60, 0));
    p.setBrush(halo);
    p.setClipRect(QRectF(c.x(), c.y() - r * 1.1, r * 1.1, r * 2.2));
    p.drawEllipse(c, r * 1.08, r * 1.08);
    // This switches clipping off altogether instead of restoring an earlier clip, so call the
    // function with none set.
    p.setClipping(false);
}

void DrawRocky(QPainter& p, QPointF c, double r)
{
    DrawSphere(p, c, r, QColor(196, 92, 48), QColor(22, 8, 4), QPointF(0.85, -0.3));
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    p.save();
    p.setClipPath(disc);
    Rng craters(31);
    for (int i = 0; i < 40; ++i) {
        // The square root spreads the craters evenly by area: a draw of 0.25 gives half the
        // radius, and the inner half of the radius holds a quarter of the disc.
        const double a = craters.Range(0, 6.283), d = r * std::sqrt(craters.Unit());
        const QPointF at = c + QPointF(std::cos(a) * d, std::sin(a) * d);
        const double s = craters.Range(1.5, 7);
        // Uses the same light direction as the sphere above, raised by 0.4 and cut off at zero. At
        // the centre it is 0.4, giving alphas 80 and 20; on the far dark side the highlight
        // disappears and the shadow stays at 60.
        const double light = std::max(0.0, ((at.x() - c.x()) * 0.85 - (at.y() - c.y()) * 0.3) / r + 0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 14, 6, static_cast<int>(60 + 50 * light)));
        p.drawEllipse(at, s, s * 0.8);
        p.setBrush(QColor(255, 170, 120, static_cast<int>(50 * light)));
        p.drawEllipse(at + QPointF(s * 0.3, -s * 0.15), s * 0.6, s * 0.45);
    }
    p.restore();
}

void DrawStreaks(QPainter& p)
{
    struct Streak {
        double y, bow, width;
        int alpha;
    };
    for (const Streak& s : {Streak{104, 10, 1.2, 200}, Streak{110, 8, 0.8, 150}, Streak{97, 12, 0.7, 110},
                            Streak{121, 5, 1.0, 90}}) {
        QLinearGradient along(0, 0, 1184, 0);
        along.setColorAt(0, QColor(255, 200, 120, s.alpha / 5));
        along.setColorAt(0.45, QColor(255, 214, 150, s.alpha));
        along.setColorAt(0.95, QColor(255, 236, 200, s.alpha));
        along.setColorAt(1, QColor(255, 236, 200, s.alpha / 2));
        // The path starts and ends 10 pixels outside the 1184-pixel canvas, so the line's ends
        // never show. The curve does not reach its control point: for y 104 and bow 10 that point
        // is at 94, but the middle of the curve passes at 102.5.
        QPainterPath path(QPointF(-10, s.y + s.bow));
        path.quadTo(QPointF(592, s.y - s.bow), QPointF(1194, s.y + s.bow * 0.4));
        p.setPen(QPen(QBrush(along), s.width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

void DrawSunAndFlare(QPainter& p, QPointF sun)
{
    DrawGlow(p, sun, 170, QColor(255, 170, 70, 120));
    DrawGlow(p, sun, 60, QColor(255, 220, 150, 230), 0.1);
    DrawGlow(p, sun, 16, QColor(255, 255, 240, 255), 0.5);
    for (const auto& [dx, dy, len] : {std::tuple{1.0, 0.0, 150.0}, std::tuple{0.0, 1.0, 70.0}, std::tuple{0.7, 0.7, 40.0},
                                      std::tuple{0.7, -0.7, 40.0}}) {
        // The gradient shares its end points with the line, so the brightest stop, at 0.5, falls
        // on the sun and both ends fade to nothing.
        QLinearGradient ray(sun - QPointF(dx, dy) * len, sun + QPointF(dx, dy) * len);
        ray.setColorAt(0, QColor(255, 230, 180, 0));
        ray.setColorAt(0.5, QColor(255, 250, 230, 220));
        ray.setColorAt(1, QColor(255, 230, 180, 0));
        p.setPen(QPen(QBrush(ray), 1.4));
        p.drawLine(sun - QPointF(dx, dy) * len, sun + QPointF(dx, dy) * len);
    }
    // Flare ghosts strung along the line through the centre of the frame.
    const QPointF toward = QPointF(592, 96) - sun;
    struct Ghost {
        double at, radius;
        QColor colour;
    };
    for (const Ghost& g : {Ghost{0.22, 9, QColor(255, 210, 120, 70)}, Ghost{0.38, 22, QColor(200, 140, 255, 34)},
                           Ghost{0.52, 6, QColor(160, 255, 200, 70)}, Ghost{0.7, 30, QColor(255, 170, 90, 30)},
                           Ghost{0.86, 12, QColor(140, 200, 255, 50)}}) {
        const QPointF c = sun + toward * g.at;
        p.setPen(Qt::NoPen);
        p.setBrush(g.colour);
        p.drawEllipse(c, g.radius, g.radius);
        QColor ring = g.colour;
        ring.setAlpha(std::min(255, g.colour.alpha() * 2));
        p.setPen(QPen(ring, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, g.radius, g.radius);
    }
}

}  // namespace

QImage DrawImgFon()
{
    QImage image = NewCanvas(1184, 192, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient sky(0, 0, 1184, 0);
    sky.setColorAt(0, QColor(6, 4, 3));
    sky.setColorAt(0.3, QColor(10, 7, 4));
    sky.setColorAt(0.65, QColor(30, 18, 8));
    sky.setColorAt(1, QColor(46, 28, 12));
    p.fillRect(image.rect(), sky);

    Rng rng(1184);
    DrawNebula(p, rng);
    DrawStars(p, QRectF(0, 0, 1184, 192), 1100, rng, QColor(255, 220, 170));
    DrawGiant(p, {640, 120}, 172);
    DrawStreaks(p);
    // The giant's left edge is at 640 - 172 = 468, the centre of this planet, so it has to come
    // after the giant and the streaks to stand in front of them.
    DrawRocky(p, {468, 112}, 56);
    DrawSphere(p, {990, 62}, 13, QColor(176, 172, 166), QColor(20, 18, 16), QPointF(0.95, 0.1));
    DrawSunAndFlare(p, {1118, 74});
    return image;
}
