// Painting helpers shared by the pictures: a seeded random source (so that every run
// draws the same stars) and a few space-art primitives.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

// splitmix64: fixed seeds give the same sequence everywhere, unlike <random>'s
// distributions, whose results differ between standard libraries.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Unit();  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t state_;
};

// Scattered stars: mostly faint points, a few brighter ones with a soft halo.
void DrawStars(QPainter& p, const QRectF& area, int count, Rng& rng, const QColor& tint);

// A radial glow fading to nothing at `radius`.
void DrawGlow(QPainter& p, QPointF centre, double radius, const QColor& core, double solidFraction = 0.0);

// A shaded sphere lit from `light` (a direction, roughly unit length): a lit colour
// turning to `dark` on the night side, with a soft terminator.
void DrawSphere(QPainter& p, QPointF centre, double radius, const QColor& lit, const QColor& dark, QPointF light);

// A font by family and pixel size; the tool stops if fontconfig substitutes another
// family, because the committed pictures would then change.
QFont PixelFont(const char* family, int pixelSize, bool bold = false, bool italic = false);

// Linear blend of two colours, t in [0, 1].
QColor Mix(const QColor& a, const QColor& b, double t);

// Softens `image` in place: three box passes per direction approximate a Gaussian of
// about `radius` pixels. Integer arithmetic, so the result is the same everywhere.
void BoxBlur(QImage& image, int radius);

// A colour with its alpha replaced.
QColor WithAlpha(QColor c, int alpha);

QPointF Lerp(QPointF a, QPointF b, double t);

// A round-capped, round-joined pen: a stroke of a brush.
QPen StrokePen(const QColor& c, double width);

// A gradient with its colour stops set, for use in one expression.
template <typename Gradient>
Gradient Graded(Gradient g, std::initializer_list<std::pair<double, QColor>> stops)
{
    for (const auto& [at, colour] : stops) {
        g.setColorAt(at, colour);
    }
    return g;
}

// A filled ellipse, without changing the pen.
void Blob(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour);

// A path through the first point, then cubic segments of three points each.
QPainterPath Curve(std::initializer_list<QPointF> pts);

// A lock of hair: `strands` wavy strands along the cubic curve `k`, fanned across
// `spread`, sharing one wave; their crests turn from `dark` to `lit` nearer `glow`,
// where the light falls. `wave` scales the waviness.
void DrawLock(QPainter& p, Rng& rng, std::array<QPointF, 4> k, QPointF spread, int strands, QPointF glow, const QColor& dark, const QColor& lit, int alpha, double wave = 1);

// A clear sheet `size` picture units large at `scale` pixels a unit, painted by `paint`
// in picture units (antialiased, no pen) and then blurred by `blur` pixels.
QImage SoftSheet(QSize size, int scale, int blur, const std::function<void(QPainter&)>& paint);
