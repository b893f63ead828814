// Img_kepler: a head-and-shoulders portrait in the manner of an old oil painting: a man
// of about forty, head turned a little to his left, with dark wavy hair, moustache and a
// pointed beard, a lace-edged falling collar over a black doublet, lit softly from the
// upper left against a dark olive ground. Shadows and lights are laid as blurred glazes.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kW = 200;
constexpr int kH = 275;
constexpr int kScale = 2;  // painted large, scaled down at the end
constexpr double kPi = 3.14159265358979323846;

QColor A(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void Blob(QPainter& p, QPointF centre, double rx, double ry, const QColor& colour)
{
    p.setBrush(colour);
    p.drawEllipse(centre, rx, ry);
}

// Paints onto a clear sheet the size of the picture and blurs it by `blur` large
// pixels: the soft edges of glazes, shadows and hair come from here.
template <typename Paint>
QImage Soft(int blur, Paint&& paint)
{
    QImage sheet = NewCanvas(kW * kScale, kH * kScale, Qt::transparent);
    {
        QPainter sp(&sheet);
        sp.setRenderHint(QPainter::Antialiasing, true);
        sp.scale(kScale, kScale);
        sp.setPen(Qt::NoPen);
        paint(sp);
    }
    BoxBlur(sheet, blur);
    return sheet;
}

void Lay(QPainter& p, const QImage& sheet, const QPainterPath* clip = nullptr)
{
    p.save();
    if (clip != nullptr) {
        p.setClipPath(*clip);
    }
    p.drawImage(QRectF(0, 0, kW, kH), sheet);
    p.restore();
}

// One wavy strand of hair along a cubic curve; the wave grows towards the tip.
void Strand(QPainter& p, const std::array<QPointF, 4>& k, double wave, double phase, const QColor& c, double width)
{
    QPainterPath path(k[0]);
    QPointF prev = k[0];
    for (int i = 1; i <= 24; ++i) {
        const double t = i / 24.0;
        const double u = 1 - t;
        const QPointF q = u * u * u * k[0] + 3 * u * u * t * k[1] + 3 * u * t * t * k[2] + t * t * t * k[3];
        const QPointF d = q - prev;
        const double len = std::max(1e-6, std::hypot(d.x(), d.y()));
        path.lineTo(q + QPointF(-d.y() / len, d.x() / len) * (wave * t * std::sin(phase + t * 9.0)));
        prev = q;
    }
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A lock of hair: strands sharing one wave, fanned across `spread`, lighter where the
// light from the upper left falls on it.
void Lock(QPainter& p, Rng& rng, std::array<QPointF, 4> k, QPointF spread, int strands, const QColor& dark, const QColor& lit, int alpha)
{
    const double phase = rng.Range(0, 6.3);
    const double wave = rng.Range(1.0, 3.5);
    for (int i = 0; i < strands; ++i) {
        const double off = rng.Range(-1, 1);
        std::array<QPointF, 4> s = k;
        for (int j = 0; j < 4; ++j) {
            s[static_cast<std::size_t>(j)] += spread * (off * (0.4 + 0.2 * j));
        }
        const QPointF mid = (s[1] + s[2]) / 2;
        const double light = std::clamp(1.0 - std::hypot(mid.x() - 74, mid.y() - 46) / 80.0, 0.0, 1.0);
        const double shade = rng.Unit();
        const double w = rng.Range(0.5, 1.4);
        const double dp = rng.Range(-0.3, 0.3);
        Strand(p, s, wave * (0.8 + 0.4 * shade), phase + dp, A(Mix(dark, lit, light * (0.2 + 0.8 * shade)), alpha), w);
    }
}

QPointF Lerp(QPointF a, QPointF b, double t)
{
    return a + (b - a) * t;
}

QPainterPath HairPath()
{
    QPainterPath h;
    h.moveTo(60, 156);
    h.cubicTo(44, 128, 40, 80, 62, 54);
    h.cubicTo(78, 34, 118, 28, 138, 42);
    h.cubicTo(154, 54, 156, 88, 150, 108);
    h.cubicTo(148, 118, 144, 126, 139, 130);
    h.lineTo(100, 120);
    h.lineTo(90, 152);
    h.cubicTo(80, 162, 70, 162, 60, 156);
    return h;
}

QPainterPath FacePath()
{
    QPainterPath f;
    f.moveTo(76, 82);
    f.cubicTo(82, 66, 100, 60, 116, 61);
    f.cubicTo(126, 63, 132, 70, 134, 80);
    f.cubicTo(137, 90, 138, 98, 137, 106);
    f.cubicTo(136, 122, 134, 136, 128, 148);
    f.cubicTo(122, 160, 116, 166, 108, 168);
    f.cubicTo(98, 168, 90, 160, 84, 150);
    f.cubicTo(78, 140, 74, 126, 73, 112);
    f.cubicTo(72, 100, 72, 90, 76, 82);
    return f;
}

void DrawGround(QPainter& p, Rng& rng)
{
    QRadialGradient ground(QPointF(62, 80), 215);
    ground.setColorAt(0, QColor(96, 86, 54));
    ground.setColorAt(0.35, QColor(60, 54, 34));
    ground.setColorAt(0.75, QColor(30, 27, 17));
    ground.setColorAt(1, QColor(14, 12, 8));
    p.fillRect(QRectF(0, 0, kW, kH), ground);
    // Loose, broad brushwork, softened so it reads as paint rather than as lines.
    Lay(p, Soft(4, [&](QPainter& s) {
        for (int i = 0; i < 320; ++i) {
            const double x = rng.Range(-10, kW + 10);
            const double y = rng.Range(-10, kH + 10);
            const double angle = rng.Range(-0.5, 0.5) - 0.9;
            const bool light = rng.Unit() < 0.5;
            const int alpha = static_cast<int>(rng.Range(8, 26));
            const double width = rng.Range(3, 9);
            const double len = rng.Range(10, 34);
            s.setPen(QPen(A(light ? QColor(120, 106, 66) : QColor(10, 10, 6), alpha), width, Qt::SolidLine, Qt::RoundCap));
            s.drawLine(QPointF(x, y), QPointF(x, y) + QPointF(std::cos(angle), std::sin(angle)) * len);
        }
    }));
}

void DrawBody(QPainter& p, Rng& rng)
{
    QPainterPath coat;
    coat.moveTo(-6, 275);
    coat.lineTo(-6, 236);
    coat.cubicTo(10, 208, 40, 194, 78, 184);
    coat.lineTo(140, 182);
    coat.cubicTo(170, 190, 196, 206, 206, 232);
    coat.lineTo(206, 275);
    coat.closeSubpath();
    QLinearGradient cloth(20, 196, 170, 275);
    cloth.setColorAt(0, QColor(46, 40, 32));
    cloth.setColorAt(0.45, QColor(20, 18, 15));
    cloth.setColorAt(1, QColor(7, 7, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawPath(coat);
    // Sheen on the lit shoulder, folds in the cloth and a row of buttons down the front.
    Lay(p, Soft(10, [&](QPainter& s) {
        Blob(s, {42, 216}, 34, 16, QColor(92, 84, 68, 90));
        for (int i = 0; i < 14; ++i) {
            const double x = rng.Range(10, 190);
            const double lean = rng.Range(-12, 12);
            s.setPen(QPen(A(rng.Unit() < 0.6 ? QColor(0, 0, 0) : QColor(80, 72, 60), 90), rng.Range(2, 5), Qt::SolidLine, Qt::RoundCap));
            s.drawLine(QPointF(x, 215), QPointF(x + lean, 275));
        }
    }), &coat);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1.5));
    p.drawLine(QPointF(111, 222), QPointF(114, 275));
    p.setPen(Qt::NoPen);
    for (double y = 232; y < 275; y += 11) {
        const double x = 111 + (y - 222) * 0.06;
        Blob(p, {x, y}, 2.2, 2.0, QColor(30, 26, 20));
        Blob(p, {x - 0.6, y - 0.6}, 0.9, 0.8, QColor(150, 130, 96, 170));
    }
}

void DrawCollar(QPainter& p)
{
    for (int side : {-1, 1}) {
        const auto X = [side](double dx) { return 111 + side * dx; };
        QPainterPath edge;  // the outer, lace-trimmed edge
        edge.moveTo(X(29), 177);
        edge.cubicTo(X(41), 184, X(51), 192, X(53), 200);
        edge.cubicTo(X(45), 214, X(25), 222, X(2), 224);
        QPainterPath lobe = edge;
        lobe.lineTo(X(1), 186);
        lobe.cubicTo(X(10), 186, X(20), 182, X(29), 177);
        QLinearGradient linen(56, 186, 166, 222);
        linen.setColorAt(0, QColor(244, 240, 226));
        linen.setColorAt(0.5, QColor(204, 200, 186));
        linen.setColorAt(1, QColor(122, 120, 112));
        p.setBrush(linen);
        p.drawPath(lobe);
        Lay(p, Soft(6, [&](QPainter& s) {
            Blob(s, {111, 192}, 18, 10, QColor(60, 56, 50, 170));  // under the beard
            s.setPen(QPen(QColor(120, 116, 104, 110), 2.2, Qt::SolidLine, Qt::RoundCap));
            for (double k : {0.3, 0.6, 0.85}) {
                s.drawLine(QPointF(X(6 + 22 * k), 186 - 6 * k), QPointF(X(4 + 38 * k), 222 - 8 * k));
            }
        }), &lobe);
        // Lace: scallops along the edge, each with an open hole, and a row of pinholes.
        for (int i = 0; i <= 22; ++i) {
            const double t = i / 22.0;
            const QPointF at = edge.pointAtPercent(t);
            const double a = qDegreesToRadians(edge.angleAtPercent(t));
            QPointF out(std::sin(a), std::cos(a));
            out *= side;  // outward normal, away from the collar
            const double shade = std::clamp((at.x() - 56) / 110.0, 0.0, 1.0);
            Blob(p, at + out * 0.6, 2.8, 2.8, Mix(QColor(236, 232, 218), QColor(130, 126, 118), shade));
            Blob(p, at + out * 0.4, 1.0, 1.0, QColor(24, 20, 16, 170));
            Blob(p, at - out * 4.2, 0.7, 0.7, QColor(70, 66, 60, 140));
        }
    }
}

void DrawHair(QPainter& p, Rng& rng, bool front)
{
    const QPainterPath hair = HairPath();
    if (!front) {
        Lay(p, Soft(4, [&](QPainter& s) {
            QRadialGradient mass(QPointF(76, 56), 100);
            mass.setColorAt(0, QColor(70, 50, 34));
            mass.setColorAt(0.5, QColor(32, 22, 15));
            mass.setColorAt(1, QColor(14, 10, 7));
            s.setBrush(mass);
            s.drawPath(hair);
        }));
        // The hair is combed back from the brow and falls in waves behind the ear.
        Lay(p, Soft(1, [&](QPainter& s) {
            const QColor dark(18, 12, 8);
            const QColor lit(130, 98, 66);
            Tuft(s, rng, 90, {112, 40}, {12, 2}, {64, 150}, {-28, -18}, dark, lit, 90);
            Tuft(s, rng, 60, {100, 60}, {14, 3}, {54, 118}, {-18, -20}, dark, lit, 90);
            Tuft(s, rng, 50, {124, 44}, {10, 4}, {146, 118}, {16, -10}, dark, lit, 80);
            Tuft(s, rng, 40, {84, 40}, {10, 4}, {50, 88}, {-8, -10}, dark, lit, 110);
        }));
        return;
    }
    // Loose locks breaking over the forehead and the top of the ear.
    Lay(p, Soft(1, [&](QPainter& s) {
        Tuft(s, rng, 26, {114, 58}, {12, 2}, {78, 86}, {-12, -6}, QColor(22, 15, 10), QColor(110, 82, 56), 120);
        Tuft(s, rng, 10, {80, 74}, {4, 4}, {68, 108}, {-6, 0}, QColor(22, 15, 10), QColor(90, 66, 44), 140);
    }));
}

void DrawFace(QPainter& p)
{
    Blob(p, {70, 114}, 6, 11.5, QColor(178, 116, 84));  // ear
    Lay(p, Soft(3, [](QPainter& s) { Blob(s, {70.5, 115}, 2.6, 7, QColor(96, 52, 36, 200)); }));
    QPainterPath neck;
    neck.moveTo(86, 146);
    neck.lineTo(84, 192);
    neck.lineTo(134, 190);
    neck.lineTo(130, 140);
    QLinearGradient neckShade(84, 0, 134, 0);
    neckShade.setColorAt(0, QColor(150, 98, 68));
    neckShade.setColorAt(1, QColor(74, 44, 30));
    p.setBrush(neckShade);
    p.drawPath(neck);

    const QPainterPath face = FacePath();
    QRadialGradient skin(QPointF(94, 84), 76);
    skin.setColorAt(0, QColor(242, 206, 170));
    skin.setColorAt(0.4, QColor(220, 168, 128));
    skin.setColorAt(0.8, QColor(164, 106, 74));
    skin.setColorAt(1, QColor(112, 70, 48));
    p.setBrush(skin);
    p.drawPath(face);
    // Shadows: the far side turning away, the eye sockets, the shadow the nose throws
    // down to the right, the cheek hollow, the jaw and the chin.
    Lay(p, Soft(8, [](QPainter& s) {
        const QColor shade(90, 50, 32);
        QPainterPath far;
        far.moveTo(130, 62);
        far.cubicTo(128, 92, 126, 122, 118, 170);
        far.lineTo(150, 170);
        far.lineTo(150, 60);
        s.setBrush(A(shade, 140));
        s.drawPath(far);
        Blob(s, {97, 98}, 9, 6, A(shade, 120));
        Blob(s, {123, 99}, 7, 6.5, A(shade, 150));
        Blob(s, {109, 97}, 4, 5, A(shade, 100));
        QPainterPath nose;
        nose.moveTo(115, 104);
        nose.lineTo(125, 124);
        nose.lineTo(127, 136);
        nose.lineTo(115, 135);
        s.setBrush(A(shade, 160));
        s.drawPath(nose);
        Blob(s, {86, 134}, 9, 10, A(shade, 70));
        Blob(s, {76, 112}, 6, 22, A(shade, 120));
        Blob(s, {113, 134}, 7, 3, A(shade, 140));
        Blob(s, {108, 164}, 24, 10, A(shade, 160));
        // A dark shadow of beard along the jaw.
        s.setPen(QPen(QColor(46, 30, 20, 110), 7, Qt::SolidLine, Qt::RoundCap));
        s.setBrush(Qt::NoBrush);
        QPainterPath jaw(QPointF(76, 126));
        jaw.cubicTo(80, 146, 92, 162, 108, 166);
        s.drawPath(jaw);
    }), &face);
    // Lights: forehead, ridge and tip of the nose, near cheekbone.
    Lay(p, Soft(6, [](QPainter& s) {
        const QColor light(255, 238, 212);
        Blob(s, {98, 75}, 15, 8, A(light, 140));
        Blob(s, {90, 114}, 8, 5, A(light, 100));
        s.setPen(QPen(A(light, 160), 3.2, Qt::SolidLine, Qt::RoundCap));
        s.drawLine(QPointF(111, 102), QPointF(116, 121));
        s.setPen(Qt::NoPen);
        Blob(s, {117, 124}, 2.6, 2.4, A(light, 180));
    }), &face);
    // Warm blood under the skin.
    Lay(p, Soft(8, [](QPainter& s) {
        Blob(s, {88, 124}, 10, 8, QColor(206, 92, 70, 70));
        Blob(s, {118, 124}, 5, 4, QColor(206, 92, 70, 60));
        Blob(s, {129, 124}, 6, 6, QColor(170, 80, 60, 40));
    }), &face);
}

void Eye(QPainter& s, QPointF a, QPointF b, double open, QPointF iris, double r, int white)
{
    const QPointF mid = (a + b) / 2;
    QPainterPath lid(a);
    lid.quadTo(mid + QPointF(0, -open * 2), b);
    lid.quadTo(mid + QPointF(0, open * 1.2), a);
    s.setBrush(QColor(white, white - 16, white - 32));
    s.drawPath(lid);
    s.save();
    s.setClipPath(lid);
    Blob(s, iris, r, r, QColor(82, 54, 32));
    Blob(s, iris, r * 0.45, r * 0.45, QColor(16, 10, 6));
    Blob(s, mid + QPointF(0, -open * 1.4), (b.x() - a.x()) / 2, open * 0.7, QColor(70, 40, 26, 110));
    s.restore();
    Blob(s, iris + QPointF(-r * 0.35, -r * 0.4), 0.6, 0.6, QColor(255, 250, 240, 230));
    QPainterPath upper(a);
    upper.quadTo(mid + QPointF(0, -open * 2.1), b);
    s.setPen(QPen(QColor(46, 28, 18, 230), 1.1, Qt::SolidLine, Qt::RoundCap));
    s.setBrush(Qt::NoBrush);
    s.drawPath(upper);
    QPainterPath crease(a + QPointF(0, -1.6));
    crease.quadTo(mid + QPointF(0, -open * 3), b + QPointF(0, -1.4));
    s.setPen(QPen(QColor(110, 62, 42, 110), 1.0, Qt::SolidLine, Qt::RoundCap));
    s.drawPath(crease);
    s.setPen(Qt::NoPen);
}

void DrawFeatures(QPainter& p, Rng& rng)
{
    Lay(p, Soft(1, [](QPainter& s) {
        s.setBrush(Qt::NoBrush);
        for (const auto& [from, via, to] : {std::array<QPointF, 3>{QPointF(85, 95), QPointF(95, 88), QPointF(107, 93)},
                                            std::array<QPointF, 3>{QPointF(116, 93), QPointF(125, 89), QPointF(134, 95)}}) {
            QPainterPath brow(from);
            brow.quadTo(via, to);
            s.setPen(QPen(QColor(44, 30, 20, 200), 2.4, Qt::SolidLine, Qt::RoundCap));
            s.drawPath(brow);
        }
        s.setPen(Qt::NoPen);
        Eye(s, {89, 101.5}, {104, 100.5}, 2.8, {99, 100.6}, 2.7, 214);
        Eye(s, {117, 100.5}, {129, 101.5}, 2.4, {122.5, 100.8}, 2.5, 176);
        // The nose: its far edge against the shadowed cheek, the wing and nostrils.
        QPainterPath edge(QPointF(112, 102));
        edge.cubicTo(116, 112, 121, 120, 120, 126);
        edge.cubicTo(119, 129, 116, 130, 113, 130);
        s.setPen(QPen(QColor(96, 52, 34, 170), 1.3, Qt::SolidLine, Qt::RoundCap));
        s.drawPath(edge);
        QPainterPath wing(QPointF(108, 122));
        wing.cubicTo(104, 124, 104, 129, 109, 130);
        s.drawPath(wing);
        s.setPen(Qt::NoPen);
        Blob(s, {112.5, 129.5}, 2.4, 1.1, QColor(60, 30, 20, 220));
        Blob(s, {118.5, 129.6}, 1.3, 0.9, QColor(60, 30, 20, 180));
        // Lips, mostly under the moustache.
        Blob(s, {114, 147}, 6.5, 2.4, QColor(168, 88, 72));
        Blob(s, {112, 146.4}, 3, 0.8, QColor(230, 170, 150, 140));
        s.setPen(QPen(QColor(70, 30, 24, 220), 1.0, Qt::SolidLine, Qt::RoundCap));
        s.drawLine(QPointF(104, 144.5), QPointF(124, 143.5));
    }));

    // Moustache and pointed beard: a soft dark mass, then strands over it.
    Lay(p, Soft(2, [&](QPainter& s) {
        QPainterPath moustache(QPointF(114, 133));
        moustache.cubicTo(106, 133, 98, 138, 93, 148);
        moustache.cubicTo(100, 143, 108, 143, 114, 143);
        moustache.cubicTo(120, 143, 126, 143, 131, 147);
        moustache.cubicTo(128, 138, 122, 133, 114, 133);
        s.setBrush(QColor(40, 28, 19, 230));
        s.drawPath(moustache);
        QPainterPath beard(QPointF(104, 150));
        beard.cubicTo(108, 151, 120, 151, 124, 149);
        beard.cubicTo(126, 162, 118, 176, 111, 188);
        beard.cubicTo(104, 176, 98, 162, 104, 150);
        QLinearGradient beardShade(98, 0, 126, 0);
        beardShade.setColorAt(0, QColor(70, 50, 34, 240));
        beardShade.setColorAt(1, QColor(26, 18, 12, 240));
        s.setBrush(beardShade);
        s.drawPath(beard);
    }));
    Lay(p, Soft(1, [&](QPainter& s) {
        const QColor dark(20, 14, 9);
        const QColor lit(140, 104, 70);
        Tuft(s, rng, 18, {110, 135}, {3, 0}, {94, 148}, {-2, -4}, dark, lit, 150);
        Tuft(s, rng, 14, {117, 135}, {3, 0}, {131, 147}, {3, -4}, dark, lit, 150);
        Tuft(s, rng, 40, {114, 152}, {10, 0}, {111, 188}, {-2, 4}, dark, lit, 120);
    }));
}

void CanvasWeave(QImage& image)
{
    // A faint weave of threads and grain, so the ground reads as painted canvas.
    Rng rng(1609);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double weave = 2.5 * std::cos(x * kPi / 2) + 2.5 * std::cos(y * kPi / 2 + (x / 4) * kPi);
            const int d = static_cast<int>(std::lround(weave + rng.Range(-3, 3)));
            const auto ch = [d](int v) { return std::clamp(v + d, 0, 255); };
            row[x] = qRgb(ch(qRed(row[x])), ch(qGreen(row[x])), ch(qBlue(row[x])));
        }
    }
}

}  // namespace

QImage DrawImgKepler()
{
    QImage large = NewCanvas(kW * kScale, kH * kScale, Qt::black);
    {
        QPainter p(&large);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(kScale, kScale);
        p.setPen(Qt::NoPen);
        Rng rng(275);
        DrawGround(p, rng);
        DrawBody(p, rng);
        DrawHair(p, rng, false);
        DrawFace(p);
        DrawCollar(p);
        DrawFeatures(p, rng);
        DrawHair(p, rng, true);

        // Varnish: a warm glaze and a vignette that keeps the eye on the face.
        p.fillRect(QRectF(0, 0, kW, kH), QColor(120, 80, 20, 22));
        QRadialGradient vignette(QPointF(98, 118), 175);
        vignette.setColorAt(0.45, QColor(0, 0, 0, 0));
        vignette.setColorAt(1, QColor(0, 0, 0, 170));
        p.fillRect(QRectF(0, 0, kW, kH), vignette);
    }
    QImage image = large.scaled(kW, kH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    CanvasWeave(image);
    return image;
}
