/*
 * Paints with values passed in by the caller and keeps no state of its own, so a picture depends
 * on its arguments, the painter and the position of the caller's Rng. DrawStars and DrawLock draw
 * from that generator by reference, and adding or removing one draw shifts everything painted
 * after it. Bright stars go through DrawGlow, locks are built from single strands, and SoftSheet
 * hands its finished sheet to BoxBlur. DrawGlow, DrawStars and DrawSphere restore the painter,
 * while Blob and DrawLock leave their brush or pen set.
 */
#include "Paint.h"

#include <QFontInfo>
#include <QImage>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

std::uint64_t Rng::Next()
{
    // Only the counter is stored; the mixing below works on a copy. The increment is odd and
    // unsigned addition wraps, so all 2^64 states occur before one repeats.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Unit()
{
    // Dropping 11 bits leaves 53, as many as a double holds exactly. The divisor is 2^53, so the
    // largest result is 1 - 2^-53 and 1 is never reached.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Rounds to nearest, so 10 and 20 at t = 0.25 give 13. A t outside [0, 1] can leave the 0..255
    // range that QColor accepts.
    const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()), lerp(a.alpha(), b.alpha()));
}

void DrawGlow(QPainter& p, QPointF centre, double radius, const QColor& core, double solidFraction)
{
    QRadialGradient g(centre, radius);
    QColor clear = core;
    clear.setAlpha(0);
    QColor mid = core;
    mid.setAlpha(core.alpha() / 4);
    g.setColorAt(0, core);
    g.setColorAt(solidFraction, core);
    // The quarter-alpha stop sits 35% of the way from the solid core to the edge: at 0.35 for
    // solidFraction 0, at 0.61 for 0.4. This makes the light fall off quickly first and then trail
    // out.
    g.setColorAt(solidFraction + (1 - solidFraction) * 0.35, mid);
    g.setColorAt(1, clear);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void DrawStars(QPainter& p, const QRectF& area, int count, Rng& rng, const QColor& tint)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(rng.Range(area.left(), area.right()), rng.Range(area.top(), area.bottom()));
        // Cubing pushes most values towards 0: a draw of 0.5 becomes 0.125, and only draws above
        // about 0.909 pass the halo threshold below. Each star uses four random numbers in either
        // branch, so moving that threshold leaves the other stars in place.
        const double brightness = std::pow(rng.Unit(), 3.0);
        QColor c = Mix(tint, Qt::white, rng.Unit() * 0.6);
        c.setAlphaF(static_cast<float>(0.25 + 0.75 * brightness));
        if (brightness > 0.75) {
            DrawGlow(p, at, 2.5 + 3.0 * brightness, c);
            p.setBrush(QColor(255, 255, 255, 230));
            p.drawEllipse(at, 0.8, 0.8);
        } else {
            p.setBrush(c);
            const double r = 0.35 + 0.5 * brightness;
            p.drawEllipse(at, r, r);
        }
    }
    p.restore();
}

void DrawSphere(QPainter& p, QPointF centre, double radius, const QColor& lit, const QColor& dark, QPointF light)
{
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF hot = centre + light * (radius * 0.55);
    // With a light of unit length the far edge lies 1.55 radii from the hot spot, beyond the
    // gradient's end at 1.45, so the last sliver of the night side is plain `dark`.
    QRadialGradient body(hot, radius * 1.45, hot);
    body.setColorAt(0, Mix(lit, Qt::white, 0.25));
    body.setColorAt(0.35, lit);
    body.setColorAt(0.75, Mix(lit, dark, 0.75));
    body.setColorAt(1, dark);
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    // A thin bright rim on the lit side reads as atmosphere.
    QRadialGradient rim(centre, radius);
    QColor edge = Mix(lit, Qt::white, 0.4);
    edge.setAlpha(0);
    rim.setColorAt(0.82, edge);
    edge.setAlpha(70);
    rim.setColorAt(1, edge);
    p.setBrush(rim);
    // The clip square is shifted a fifth of the radius towards the light, which cuts the rim off
    // on the opposite side. It is set after the body is drawn, or the sphere itself would be cut
    // too.
    p.setClipRect(QRectF(centre + light * radius * 0.2 - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)));
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

QFont PixelFont(const char* family, int pixelSize, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    const QFontInfo info(font);
    // QFontInfo reports the family really matched. The names are compared exactly, so an alias
    // that resolves to another family name also stops the tool.
    if (info.family() != font.family()) {
        std::fprintf(stderr, "draw_pictures: font \"%s\" is not installed (got \"%s\")\n", family, qPrintable(info.family()));
        std::exit(1);
    }
    return font;
}

void BoxBlur(QImage& image, int radius)
{
    if (radius < 1 || image.isNull()) {
        return;
    }
    if (image.format() != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const int w = image.width();
    const int h = image.height();
    const int span = 2 * radius + 1;
    // One pair of scratch lines serves rows and columns, hence the longer side.
    std::vector<QRgb> in(static_cast<std::size_t>(std::max(w, h)));
    std::vector<QRgb> out(in.size());
    // Premultiplied channels stay valid: every channel is averaged over the same pixels.
    const auto blurLine = [&](int len) {
        for (int pass = 0; pass < 3; ++pass) {
            std::fill(out.begin(), out.begin() + len, 0u);
            for (int shift = 0; shift < 32; shift += 8) {
                // Positions beyond either end repeat the edge pixel, so borders do not darken and
                // a radius larger than the line still works.
                const auto at = [&](int i) { return static_cast<int>((in[static_cast<std::size_t>(std::clamp(i, 0, len - 1))] >> shift) & 0xFF); };
                int sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    sum += at(k);
                }
                for (int i = 0; i < len; ++i) {
                    out[static_cast<std::size_t>(i)] |= static_cast<QRgb>((sum + span / 2) / span) << shift;
                    sum += at(i + radius + 1) - at(i - radius);
                }
            }
            std::copy(out.begin(), out.begin() + len, in.begin());
        }
    };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::copy(row, row + w, in.begin());
        blurLine(w);
        std::copy(in.begin(), in.begin() + w, row);
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            in[static_cast<std::size_t>(y)] = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
        }
        blurLine(h);
        for (int y = 0; y < h; ++y) {
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = in[static_cast<std::size_t>(y)];
        }
    }
}

QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QPointF Lerp(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}

QPen StrokePen(const QColor& c, double width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Blob(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour)
{
    p.setBrush(colour);
    p.drawEllipse(centre, rx, ry);
}

QPainterPath Curve(std::initializer_list<QPointF> pts)
{
    const QPointF* k = pts.begin();
    QPainterPath path(*k++);
    for (; k + 3 <= pts.end(); k += 3) {
        path.cubicTo(k[0], k[1], k[2]);
    }
    return path;
}

// One wavy strand along a cubic curve; the wave grows towards the tip, and its crests
// catch the light the nearer they are to `glow`.
static void Strand(QPainter& p, const std::array<QPointF, 4>& k, double wave, double phase, QPointF glow, const QColor& dark, const QColor& lit, double shine, int alpha, double width)
{
    // About one wave every 18 pixels of hair, whatever the length of the strand.
    const double turns = (std::hypot(k[1].x() - k[0].x(), k[1].y() - k[0].y()) + std::hypot(k[2].x() - k[1].x(), k[2].y() - k[1].y()) +
                          std::hypot(k[3].x() - k[2].x(), k[3].y() - k[2].y())) * 0.8 / 18.0 * 6.283185307179586;
    QPointF prev = k[0];
    for (int i = 1; i <= 40; ++i) {
        const double t = i / 40.0, u = 1 - t;
        const QPointF q = u * u * u * k[0] + 3 * u * u * t * k[1] + 3 * u * t * t * k[2] + t * t * t * k[3];
        const QPointF d = q - prev;
        const double len = std::max(1e-6, std::hypot(d.x(), d.y()));
        // Shifts the point sideways, at right angles to the step from the previous drawn point.
        // The wave reaches full height at t = 0.4, which keeps the root in place, and the floor on
        // `len` avoids dividing by zero.
        const QPointF at = q + QPointF(-d.y(), d.x()) / len * (wave * std::min(1.0, 2.5 * t) * std::sin(phase + t * turns));
        // Falls linearly from 1 at `glow` to 0 at 64 units away; 16 units gives 0.75.
        const double light = std::clamp(1.0 - std::hypot(at.x() - glow.x(), at.y() - glow.y()) / 64.0, 0.0, 1.0);
        const double crest = 0.5 + 0.5 * std::cos(phase + t * turns + 0.8);
        // Colour changes along the strand, so each segment gets its own pen. Flat caps keep
        // translucent segments from overlapping into dots at the joints.
        p.setPen(QPen(WithAlpha(Mix(dark, lit, shine * light * (0.3 + 0.7 * crest * crest)), alpha), width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(prev, at);
        prev = at;
    }
}

void DrawLock(QPainter& p, Rng& rng, std::array<QPointF, 4> k, QPointF spread, int strands, QPointF glow, const QColor& dark, const QColor& lit, int alpha, double wave)
{
    const double phase = rng.Range(0, 6.3);
    wave *= rng.Range(1.2, 2.8);
    for (int i = 0; i < strands; ++i) {
        const double off = rng.Range(-1, 1);
        std::array<QPointF, 4> s = k;
        for (std::size_t j = 0; j < 4; ++j) {
            // The fan widens from 0.4 of the offset at the root to the whole offset at the tip.
            s[j] += spread * (off * (0.4 + 0.2 * static_cast<double>(j)));
        }
        const double shine = rng.Unit();
        const double width = rng.Range(0.5, 1.4);
        // A small phase shift per strand loosens the shared wave without breaking the lock apart.
        const double drift = rng.Range(-0.25, 0.25);
        Strand(p, s, wave * (0.85 + 0.3 * shine), phase + drift, glow, dark, lit, 0.3 + 0.7 * shine, alpha, width);
    }
}

QImage SoftSheet(QSize size, int scale, int blur, const std::function<void(QPainter&)>& paint)
{
    QImage sheet(size * scale, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        // The inner scope ends the painter before BoxBlur rewrites the pixels.
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        paint(p);
    }
    // The blur counts sheet pixels: 6 at scale 3 softens by about 2 picture units. The sheet is
    // returned at its enlarged size.
    BoxBlur(sheet, blur);
    return sheet;
}
