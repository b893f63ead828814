// Img_kepler: a head-and-shoulders portrait in the manner of an old oil painting: a man
// of about forty, head turned a little to his left, with dark wavy hair, moustache and a
// pointed beard, a lace-edged falling collar over a black doublet, lit softly from the
// upper left against a dark olive ground. Shadows and lights are laid as blurred glazes.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kW = 200;
constexpr int kH = 275;
constexpr int kScale = 2;  // painted large and scaled down, which softens every edge
constexpr double kPi = 3.14159265358979323846;

// The soft edges of the glazes, shadows and hair come from sheets blurred by `blur`
// large pixels.
QImage Soft(int blur, const std::function<void(QPainter&)>& paint)
{
    return SoftSheet({kW, kH}, kScale, blur, paint);
}

void Lay(QPainter& p, const QImage& sheet, const QPainterPath* clip = nullptr)
{
    p.save();
    if (clip != nullptr) p.setClipPath(*clip);
    p.drawImage(QRectF(0, 0, kW, kH), sheet);
    p.restore();
}

const QColor kHairDark(14, 10, 7);
const QColor kHairLit(150, 116, 80);
const QPointF kHairGlow(76, 46);

void HairMass(QPainter& s, const QPainterPath& shape)
{
    s.setBrush(Graded(QRadialGradient(QPointF(76, 54), 100), {{0, QColor(50, 36, 24)}, {0.5, QColor(24, 17, 11)}, {1, QColor(10, 8, 5)}}));
    s.drawPath(shape);
}

void DrawGround(QPainter& p, Rng& rng)
{
    p.fillRect(QRectF(0, 0, kW, kH), Graded(QRadialGradient(QPointF(62, 80), 215), {{0, QColor(96, 86, 54)}, {0.35, QColor(60, 54, 34)}, {0.75, QColor(30, 27, 17)}, {1, QColor(14, 12, 8)}}));
    // Loose, broad brushwork, softened so it reads as paint rather than as lines.
    Lay(p, Soft(4, [&](QPainter& s) {
        for (int i = 0; i < 320; ++i) {
            const QPointF at{rng.Range(-10, kW + 10), rng.Range(-10, kH + 10)};
            const double angle = rng.Range(-0.5, 0.5) - 0.9;
            const QColor c = rng.Unit() < 0.5 ? QColor(120, 106, 66) : QColor(10, 10, 6);
            const QColor tint = WithAlpha(c, static_cast<int>(rng.Range(8, 26)));
            s.setPen(StrokePen(tint, rng.Range(3, 9)));
            s.drawLine(at, at + QPointF(std::cos(angle), std::sin(angle)) * rng.Range(10, 34));
        }
    }));
}

void DrawBody(QPainter& p, Rng& rng)
{
    QPainterPath coat = Curve({{-6, 236}, {10, 208}, {40, 194}, {78, 184}});
    coat.lineTo(140, 182);
    coat.cubicTo(170, 190, 196, 206, 206, 232);
    coat.lineTo(206, 275);
    coat.lineTo(-6, 275);
    p.setBrush(Graded(QLinearGradient(20, 196, 170, 275), {{0, QColor(46, 40, 32)}, {0.45, QColor(20, 18, 15)}, {1, QColor(7, 7, 6)}}));
    p.drawPath(coat);
    // Sheen on the lit shoulder, folds in the cloth, then the buttons down the front.
    Lay(p, Soft(10, [&](QPainter& s) {
        Blob(s, {42, 216}, 34, 16, QColor(92, 84, 68, 90));
        for (int i = 0; i < 14; ++i) {
            const QPointF top{rng.Range(10, 190), 215};
            const QColor c = rng.Unit() < 0.6 ? QColor(0, 0, 0, 90) : QColor(80, 72, 60, 90);
            s.setPen(StrokePen(c, rng.Range(2, 5)));
            s.drawLine(top, QPointF(top.x() + rng.Range(-12, 12), 275));
        }
    }), &coat);
    p.setPen(StrokePen(QColor(0, 0, 0, 120), 1.5));
    p.drawLine(QPointF(111, 222), QPointF(114, 275));
    p.setPen(Qt::NoPen);
    for (double y = 232; y < 275; y += 11) {
        Blob(p, {111 + (y - 222) * 0.06, y}, 2.2, 2.0, QColor(30, 26, 20));
        Blob(p, {110.4 + (y - 222) * 0.06, y - 0.6}, 0.9, 0.8, QColor(150, 130, 96, 170));
    }
}

void DrawCollar(QPainter& p)
{
    for (int side : {-1, 1}) {
        const auto X = [side](double x, double y) { return QPointF(111 + side * x, y); };
        const QPainterPath edge = Curve({X(29, 177), X(41, 184), X(51, 192), X(53, 200), X(45, 214), X(25, 222), X(2, 224)});
        QPainterPath lobe = edge;
        lobe.lineTo(X(-1, 186));
        lobe.cubicTo(X(10, 186), X(20, 182), X(29, 177));
        p.setBrush(Graded(QLinearGradient(56, 186, 166, 222), {{0, QColor(234, 230, 214)}, {0.5, QColor(196, 192, 178)}, {1, QColor(118, 116, 108)}}));
        p.drawPath(lobe);
        Lay(p, Soft(6, [&](QPainter& s) {
            Blob(s, {111, 192}, 18, 10, QColor(60, 56, 50, 170));  // under the beard
            s.setPen(StrokePen(QColor(120, 116, 104, 110), 2.2));
            for (double k : {0.3, 0.6, 0.85}) s.drawLine(X(6 + 22 * k, 186 - 6 * k), X(4 + 38 * k, 222 - 8 * k));
        }), &lobe);
        // Lace: scallops along the edge, each with an open hole, and a row of pinholes.
        for (int i = 0; i <= 22; ++i) {
            const double t = i / 22.0, a = qDegreesToRadians(edge.angleAtPercent(t));
            const QPointF at = edge.pointAtPercent(t), out = QPointF(std::sin(a), std::cos(a)) * side;
            const double shade = std::clamp((at.x() - 56) / 110.0, 0.0, 1.0);
            Blob(p, at + out * 0.6, 2.8, 2.8, Mix(QColor(228, 224, 208), QColor(126, 122, 114), shade));
            Blob(p, at + out * 0.4, 1.0, 1.0, QColor(24, 20, 16, 170));
            Blob(p, at - out * 4.2, 0.7, 0.7, QColor(70, 66, 60, 140));
        }
    }
}

void DrawHair(QPainter& p, Rng& rng)
{
    QPainterPath hair = Curve({{62, 158}, {50, 150}, {38, 128}, {42, 104}, {36, 80}, {50, 50}, {74, 40}, {96, 28}, {128, 30}, {142, 46}, {156, 60}, {158, 90}, {150, 110}, {148, 120}, {144, 126}, {139, 130}});
    hair.lineTo(100, 120);
    hair.lineTo(90, 152);
    hair.cubicTo(80, 162, 70, 164, 62, 158);
    Lay(p, Soft(4, [&](QPainter& s) { HairMass(s, hair); }));
    Lay(p, Soft(14, [](QPainter& s) { Blob(s, {84, 52}, 28, 13, QColor(130, 100, 66, 60)); }), &hair);  // sheen on the crown
    Lay(p, Soft(1, [&](QPainter& s) {
        // Combed back from the brow over the crown, falling in waves behind the ear.
        for (int i = 0; i < 18; ++i) {
            const double t = i / 17.0, j = rng.Range(-6, 6);
            const QPointF root = Lerp({128, 66}, {78, 84}, t);
            DrawLock(s, rng, {root, root + QPointF(-12 - 8 * t, -36 + 16 * t), Lerp({34, 44}, {46, 92}, t), Lerp({58, 160}, {64, 146}, t) + QPointF(j, 0)}, {3, 3}, 12, kHairGlow, kHairDark, kHairLit, 110);
        }
        // The far side, seen past the temple.
        for (int i = 0; i < 7; ++i) {
            const double t = i / 6.0;
            const QPointF root = Lerp({112, 60}, {132, 80}, t);
            DrawLock(s, rng, {root, {root.x() + 10, 36}, {158, 64 + 10 * t}, Lerp({146, 112}, {140, 128}, t)}, {2, 2}, 10, kHairGlow, kHairDark, kHairLit, 100);
        }
    }));
}

// Hair growing over the hairline, so that the forehead has no hard edge.
void DrawFringe(QPainter& p, Rng& rng)
{
    const QPainterPath fringe = Curve({{72, 100}, {70, 74}, {90, 56}, {114, 56}, {128, 56}, {136, 68}, {138, 88}, {134, 76}, {126, 68}, {118, 68}, {110, 66}, {104, 70}, {98, 65}, {90, 68}, {82, 74}, {78, 100}});
    Lay(p, Soft(3, [&](QPainter& s) { HairMass(s, fringe); }));
    Lay(p, Soft(1, [&](QPainter& s) {
        for (int i = 0; i < 8; ++i) {
            const QPointF root = Lerp({128, 67}, {86, 71}, i / 7.0);
            DrawLock(s, rng, {root, root + QPointF(-6, -8), root + QPointF(-16, -16), root + QPointF(-30, -20)}, {2, 2}, 5, kHairGlow, kHairDark, kHairLit, 80, 0.3);
        }
        for (int i = 0; i < 3; ++i) DrawLock(s, rng, {QPointF(80, 84), QPointF(72, 94), QPointF(66, 106), QPointF(62, 126.0 + 6 * i)}, {2, 0}, 6, kHairGlow, kHairDark, kHairLit, 140);
    }));
}

void DrawFace(QPainter& p)
{
    Blob(p, {70, 114}, 6, 11.5, QColor(170, 110, 80));  // the ear, half behind the cheek
    Lay(p, Soft(3, [](QPainter& s) { Blob(s, {70.5, 115}, 2.6, 7, QColor(90, 48, 32, 210)); }));
    p.setBrush(Graded(QLinearGradient(84, 0, 134, 0), {{0, QColor(140, 90, 62)}, {1, QColor(66, 40, 28)}}));
    p.drawPolygon(QPolygonF({QPointF(86, 146), QPointF(84, 192), QPointF(134, 190), QPointF(130, 140)}));  // the neck

    const QPainterPath face = Curve({{76, 82}, {82, 66}, {100, 60}, {116, 61}, {126, 63}, {132, 70}, {134, 80}, {137, 90}, {138, 98}, {137, 106}, {136, 122}, {134, 136}, {128, 148},
                                     {122, 160}, {116, 166}, {108, 168}, {98, 168}, {90, 160}, {84, 150}, {78, 140}, {74, 126}, {73, 112}, {72, 100}, {72, 90}, {76, 82}});
    p.setBrush(Graded(QRadialGradient(QPointF(92, 86), 66), {{0, QColor(236, 196, 156)}, {0.45, QColor(206, 152, 110)}, {0.8, QColor(140, 90, 60)}, {1, QColor(86, 54, 36)}}));
    p.drawPath(face);
    // Broad shadows: the far side turning away, the eye sockets, the near contour, the
    // cheek hollow and the chin, with a shadow of beard along the jaw.
    Lay(p, Soft(8, [](QPainter& s) {
        const QColor shade(88, 48, 30);
        s.setBrush(WithAlpha(shade, 170));
        s.drawPath(Curve({{128, 62}, {124, 92}, {122, 122}, {116, 170}, {140, 170}, {150, 120}, {150, 60}}));
        Blob(s, {97, 97}, 10, 7, WithAlpha(shade, 140));
        Blob(s, {124, 98}, 8, 8, WithAlpha(shade, 170));
        Blob(s, {86, 134}, 9, 10, WithAlpha(shade, 70));
        Blob(s, {75, 114}, 8, 24, WithAlpha(shade, 150));
        Blob(s, {108, 164}, 24, 10, WithAlpha(shade, 160));
        s.strokePath(Curve({{76, 126}, {80, 146}, {92, 162}, {108, 166}}), StrokePen(QColor(46, 30, 20, 110), 7));
    }), &face);
    // Smaller, crisper shadows: beside the bridge of the nose and the one the nose throws.
    Lay(p, Soft(4, [](QPainter& s) {
        const QColor shade(84, 44, 28);
        Blob(s, {108, 98}, 3.5, 5, WithAlpha(shade, 130));
        Blob(s, {102, 97}, 4, 3, WithAlpha(shade, 90));
        s.setBrush(WithAlpha(shade, 190));
        s.drawPath(Curve({{115, 106}, {120, 114}, {124, 122}, {126, 128}, {126, 134}, {120, 136}, {113, 134}}));
        Blob(s, {113, 134}, 7, 2.6, WithAlpha(shade, 170));
        Blob(s, {114, 152}, 8, 3, WithAlpha(shade, 150));
    }), &face);
    // Lights on the forehead, the ridge and tip of the nose and the near cheekbone, and
    // the warm blood under the skin.
    Lay(p, Soft(6, [](QPainter& s) {
        const QColor light(255, 238, 212);
        Blob(s, {98, 75}, 15, 8, WithAlpha(light, 140));
        Blob(s, {90, 114}, 8, 5, WithAlpha(light, 100));
        Blob(s, {117, 124}, 2.6, 2.4, WithAlpha(light, 180));
        s.setPen(StrokePen(WithAlpha(light, 160), 3.2));
        s.drawLine(QPointF(111, 102), QPointF(116, 121));
        s.setPen(Qt::NoPen);
        Blob(s, {88, 124}, 10, 8, QColor(200, 96, 70, 55));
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
    Blob(s, mid + QPointF(0, -open * 1.4), (b.x() - a.x()) / 2, open * 0.7, QColor(70, 40, 26, 110));  // the lid's shadow
    s.restore();
    Blob(s, iris + QPointF(-r * 0.35, -r * 0.4), 0.6, 0.6, QColor(255, 250, 240, 230));
    QPainterPath upper(a), crease(a + QPointF(0, -1.6));
    upper.quadTo(mid + QPointF(0, -open * 2.1), b);
    crease.quadTo(mid + QPointF(0, -open * 3), b + QPointF(0, -1.4));
    s.strokePath(upper, StrokePen(QColor(46, 28, 18, 230), 1.1));
    s.strokePath(crease, StrokePen(QColor(110, 62, 42, 110), 1.0));
}

void DrawFeatures(QPainter& p, Rng& rng)
{
    Lay(p, Soft(1, [](QPainter& s) {
        s.strokePath(Curve({{85, 95}, {90, 90}, {100, 88}, {107, 93}}), StrokePen(QColor(44, 30, 20, 200), 2.4));
        s.strokePath(Curve({{116, 93}, {121, 89}, {129, 89}, {134, 95}}), StrokePen(QColor(44, 30, 20, 200), 2.4));
        Eye(s, {89, 101.5}, {104, 100.5}, 2.7, {95.5, 100.9}, 2.7, 200);
        Eye(s, {117, 100.5}, {129, 101.5}, 2.3, {121.5, 100.9}, 2.5, 164);
        // The nose: its far edge against the shadowed cheek, the wing and nostrils.
        s.strokePath(Curve({{112, 102}, {116, 112}, {121, 120}, {120, 126}, {119, 129}, {116, 130}, {113, 130}}), StrokePen(QColor(96, 52, 34, 170), 1.3));
        s.strokePath(Curve({{108, 122}, {104, 124}, {104, 129}, {109, 130}}), StrokePen(QColor(96, 52, 34, 170), 1.3));
        Blob(s, {112.5, 129.5}, 2.4, 1.1, QColor(60, 30, 20, 220));
        Blob(s, {118.5, 129.6}, 1.3, 0.9, QColor(60, 30, 20, 180));
        // Lips, mostly under the moustache.
        Blob(s, {114, 147}, 6, 2.2, QColor(146, 78, 62));
        Blob(s, {112, 146.6}, 2.6, 0.7, QColor(214, 156, 136, 120));
        s.setPen(StrokePen(QColor(70, 30, 24, 220), 1.0));
        s.drawLine(QPointF(104, 144.5), QPointF(124, 143.5));
    }));
    // Moustache and pointed beard: a soft dark mass, then locks over it.
    Lay(p, Soft(2, [&](QPainter& s) {
        s.setBrush(QColor(36, 25, 17, 220));
        s.drawPath(Curve({{114, 133}, {106, 133}, {98, 138}, {93, 148}, {100, 143}, {108, 143}, {114, 143}, {120, 143}, {126, 143}, {131, 147}, {128, 138}, {122, 133}, {114, 133}}));
        s.setBrush(Graded(QLinearGradient(98, 0, 128, 0), {{0, QColor(50, 36, 25, 240)}, {1, QColor(16, 11, 8, 240)}}));
        s.drawPath(Curve({{100, 148}, {108, 152}, {120, 152}, {127, 147}, {127, 162}, {119, 178}, {112, 193}, {105, 178}, {97, 162}, {100, 148}}));
    }));
    Lay(p, Soft(1, [&](QPainter& s) {
        const QColor lit(120, 90, 60);
        for (int i = 0; i < 4; ++i) {
            DrawLock(s, rng, {QPointF(113, 134), QPointF(107, 134), QPointF(98, 138.0 + i), QPointF(93, 148.0 + i)}, {0, 2}, 8, {100, 134}, kHairDark, lit, 150, 0.4);
            DrawLock(s, rng, {QPointF(116, 134), QPointF(122, 134), QPointF(128, 138.0 + i), QPointF(131, 146.0 + i)}, {0, 2}, 6, {100, 134}, kHairDark, lit, 130, 0.4);
        }
        for (int i = 0; i < 9; ++i) {
            const double t = i / 8.0, j = rng.Range(-2, 2);
            const QPointF root = Lerp({101, 150}, {126, 149}, t);
            DrawLock(s, rng, {root, root + QPointF(0, 16), Lerp({104, 178}, {120, 176}, t), QPointF(112 + j, 193)}, {2, 0}, 8, {100, 160}, kHairDark, lit, 140, 0.6);
        }
    }));
}

// A faint weave of threads and grain, so that the ground reads as painted canvas.
void CanvasWeave(QImage& image)
{
    Rng rng(1609);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double weave = 1.2 * std::cos(x * kPi / 2) + 1.2 * std::cos(y * kPi / 2 + (x / 4) * kPi);
            const int d = static_cast<int>(std::lround(weave + rng.Range(-2.5, 2.5)));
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
        DrawHair(p, rng);
        DrawFace(p);
        DrawCollar(p);
        DrawFeatures(p, rng);
        DrawFringe(p, rng);
        // Varnish: a warm glaze and a vignette that keeps the eye on the face.
        p.fillRect(QRectF(0, 0, kW, kH), QColor(120, 80, 20, 22));
        p.fillRect(QRectF(0, 0, kW, kH), Graded(QRadialGradient(QPointF(98, 118), 175), {{0.45, QColor(0, 0, 0, 0)}, {1, QColor(0, 0, 0, 170)}}));
    }
    QImage image = large.scaled(kW, kH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    CanvasWeave(image);
    return image;
}
