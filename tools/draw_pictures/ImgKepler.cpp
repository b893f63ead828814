// Img_kepler: a painted head-and-shoulders portrait on a dark ground: a man of about
// forty in a black doublet with a white falling collar, dark hair, moustache and a short
// pointed beard, lit from the upper left. Soft brush strokes give the painted surface.
#include "Paint.h"
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

const QColor kSkin(222, 176, 140);
const QColor kSkinShadow(126, 80, 56);
const QColor kHair(44, 30, 20);

void Strokes(QPainter& p, Rng& rng, const QRectF& area, int count, const QColor& a, const QColor& b, double length, int alpha)
{
    for (int i = 0; i < count; ++i) {
        const QPointF from(rng.Range(area.left(), area.right()), rng.Range(area.top(), area.bottom()));
        const double angle = rng.Range(-0.9, 0.9) + 1.2;
        QColor c = Mix(a, b, rng.Unit());
        c.setAlpha(alpha);
        p.setPen(QPen(c, rng.Range(1.0, 3.2), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, from + QPointF(std::cos(angle), std::sin(angle)) * length * rng.Range(0.5, 1.0));
    }
}

void DrawBackground(QPainter& p, Rng& rng)
{
    QRadialGradient ground(QPointF(70, 80), 230);
    ground.setColorAt(0, QColor(70, 56, 38));
    ground.setColorAt(0.5, QColor(34, 27, 20));
    ground.setColorAt(1, QColor(10, 8, 6));
    p.fillRect(QRect(0, 0, 200, 275), ground);
    Strokes(p, rng, QRectF(0, 0, 200, 275), 500, QColor(20, 16, 12), QColor(84, 66, 44), 18, 40);
}

void DrawBody(QPainter& p, Rng& rng)
{
    QPainterPath coat;
    coat.moveTo(-4, 275);
    coat.cubicTo(0, 222, 34, 196, 80, 186);
    coat.lineTo(122, 186);
    coat.cubicTo(168, 194, 200, 220, 204, 275);
    coat.closeSubpath();
    QLinearGradient cloth(20, 200, 190, 270);
    cloth.setColorAt(0, QColor(52, 46, 44));
    cloth.setColorAt(0.5, QColor(22, 20, 20));
    cloth.setColorAt(1, QColor(8, 8, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawPath(coat);
    p.save();
    p.setClipPath(coat);
    Strokes(p, rng, QRectF(0, 186, 200, 90), 180, QColor(10, 10, 10), QColor(70, 64, 60), 22, 50);
    p.restore();

    // Neck in shadow under the jaw.
    QLinearGradient neck(88, 0, 118, 0);
    neck.setColorAt(0, QColor(170, 120, 90));
    neck.setColorAt(1, QColor(96, 60, 42));
    p.setBrush(neck);
    p.drawRect(QRectF(88, 158, 28, 34));

    // The white falling collar: two flaps meeting under the chin.
    for (int side : {-1, 1}) {
        QPainterPath flap;
        flap.moveTo(102, 180);
        flap.cubicTo(102 + side * 22, 176, 102 + side * 48, 182, 102 + side * 64, 196);
        flap.cubicTo(102 + side * 48, 220, 102 + side * 20, 226, 102 + side * 2, 220);
        flap.closeSubpath();
        QLinearGradient linen(102 + side * 58, 190, 102, 228);
        linen.setColorAt(0, side < 0 ? QColor(246, 242, 230) : QColor(176, 170, 160));
        linen.setColorAt(1, side < 0 ? QColor(200, 194, 180) : QColor(132, 126, 118));
        p.setBrush(linen);
        p.setPen(QPen(QColor(110, 104, 96, 160), 0.8));
        p.drawPath(flap);
        // Soft folds of the linen.
        p.setPen(QPen(QColor(120, 114, 104, 90), 1.4, Qt::SolidLine, Qt::RoundCap));
        for (double k : {0.35, 0.65}) {
            QPainterPath fold;
            fold.moveTo(102 + side * 64 * k, 182 + 4 * k);
            fold.quadTo(102 + side * (60 * k + 4), 200, 102 + side * 50 * k, 218 - 6 * k);
            p.drawPath(fold);
        }
    }
}

QPainterPath FacePath()
{
    QPainterPath face;
    face.moveTo(101, 54);
    face.cubicTo(127, 54, 141, 76, 140, 104);
    face.cubicTo(139, 134, 130, 158, 112, 170);
    face.cubicTo(106, 174, 96, 174, 90, 170);
    face.cubicTo(72, 158, 63, 134, 62, 104);
    face.cubicTo(61, 76, 75, 54, 101, 54);
    return face;
}

void DrawHead(QPainter& p, Rng& rng)
{
    // Hair mass behind the face, fuller at the sides.
    QPainterPath hair;
    hair.moveTo(56, 130);
    hair.cubicTo(40, 76, 66, 34, 102, 34);
    hair.cubicTo(140, 34, 162, 76, 148, 132);
    hair.cubicTo(142, 100, 134, 72, 102, 64);
    hair.cubicTo(74, 68, 62, 100, 56, 130);
    p.setPen(Qt::NoPen);
    p.setBrush(kHair);
    p.drawPath(hair);

    // Ears.
    for (int side : {-1, 1}) {
        QRadialGradient ear(QPointF(101 + side * 38, 110), 9);
        ear.setColorAt(0, side < 0 ? kSkin.darker(110) : kSkinShadow);
        ear.setColorAt(1, kSkinShadow.darker(130));
        p.setBrush(ear);
        p.drawEllipse(QPointF(101 + side * 38, 110), 6, 11);
    }

    const QPainterPath face = FacePath();
    QRadialGradient skin(QPointF(86, 92), 82);
    skin.setColorAt(0, kSkin.lighter(112));
    skin.setColorAt(0.45, kSkin);
    skin.setColorAt(1, kSkinShadow);
    p.setBrush(skin);
    p.drawPath(face);
    p.save();
    p.setClipPath(face);
    Strokes(p, rng, QRectF(62, 50, 80, 126), 180, kSkinShadow, kSkin.lighter(115), 9, 40);
    // Shadow side of the face, right of the nose.
    QLinearGradient side(104, 0, 140, 0);
    side.setColorAt(0, QColor(90, 52, 36, 0));
    side.setColorAt(1, QColor(90, 52, 36, 150));
    p.fillRect(QRectF(100, 50, 42, 130), side);
    // Shadowed eye sockets under the brow and along the jaw.
    DrawGlow(p, {85, 100}, 12, QColor(110, 60, 40, 70));
    DrawGlow(p, {117, 100}, 12, QColor(90, 50, 34, 90));
    QLinearGradient jaw(0, 140, 0, 175);
    jaw.setColorAt(0, QColor(90, 52, 36, 0));
    jaw.setColorAt(1, QColor(90, 52, 36, 120));
    p.fillRect(QRectF(60, 140, 84, 36), jaw);
    // Warm cheeks.
    DrawGlow(p, {82, 124}, 14, QColor(214, 110, 90, 70));
    DrawGlow(p, {122, 124}, 12, QColor(180, 90, 70, 60));
    p.restore();

    // Hairline and forelock over the top of the forehead.
    QPainterPath fringe;
    fringe.moveTo(58, 112);
    fringe.cubicTo(60, 60, 90, 46, 112, 50);
    fringe.cubicTo(130, 54, 142, 72, 144, 110);
    fringe.cubicTo(134, 76, 118, 66, 104, 68);
    fringe.cubicTo(86, 66, 68, 80, 58, 112);
    p.setBrush(kHair);
    p.drawPath(fringe);
    p.save();
    p.setClipPath(hair.united(fringe));
    Strokes(p, rng, QRectF(50, 34, 100, 90), 140, QColor(20, 14, 10), QColor(96, 70, 48), 14, 80);
    p.restore();
}

void DrawFeatures(QPainter& p)
{
    // Brows.
    p.setPen(QPen(QColor(50, 34, 24, 220), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(74, 88, 22, 10), 20 * 16, 140 * 16);
    p.drawArc(QRectF(106, 88, 22, 10), 20 * 16, 140 * 16);

    for (int side : {-1, 1}) {
        const QPointF eye(101 + side * 16, 101);
        QPainterPath lid;
        lid.moveTo(eye + QPointF(-8, 0));
        lid.quadTo(eye + QPointF(0, -5.5), eye + QPointF(8, 0));
        lid.quadTo(eye + QPointF(0, 4), eye + QPointF(-8, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(side < 0 ? QColor(226, 214, 198) : QColor(170, 156, 140));
        p.drawPath(lid);
        p.setBrush(QColor(88, 58, 34));
        p.drawEllipse(eye + QPointF(0.5, -0.5), 3.2, 3.2);
        p.setBrush(QColor(16, 10, 6));
        p.drawEllipse(eye + QPointF(0.5, -0.5), 1.5, 1.5);
        p.setBrush(QColor(255, 250, 240, 220));
        p.drawEllipse(eye + QPointF(-0.6, -1.6), 0.8, 0.8);
        p.setPen(QPen(QColor(60, 36, 24, 230), 1.3));
        p.setBrush(Qt::NoBrush);
        QPainterPath upper;
        upper.moveTo(eye + QPointF(-8.5, 0.5));
        upper.quadTo(eye + QPointF(0, -6.5), eye + QPointF(8.5, 0.5));
        p.drawPath(upper);
        p.setPen(QPen(QColor(120, 70, 50, 90), 1.4));
        p.drawArc(QRectF(eye.x() - 7, eye.y() + 2, 14, 6), 200 * 16, 140 * 16);
    }

    // Nose: a lit ridge, a shadow to its right and the nostrils.
    QPainterPath ridge;
    ridge.moveTo(100, 104);
    ridge.cubicTo(99, 114, 96, 122, 95, 130);
    p.setPen(QPen(QColor(246, 208, 176, 150), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(ridge);
    QPainterPath shade;
    shade.moveTo(104, 104);
    shade.cubicTo(106, 116, 109, 124, 108, 132);
    shade.cubicTo(104, 136, 98, 136, 92, 133);
    p.setPen(QPen(QColor(120, 72, 50, 150), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shade);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 36, 26, 200));
    p.drawEllipse(QPointF(95, 133), 2.4, 1.4);
    p.drawEllipse(QPointF(106, 133), 2.4, 1.4);

    // Moustache, lips and the short pointed beard.
    QPainterPath moustache;
    moustache.moveTo(101, 138);
    moustache.cubicTo(92, 135, 82, 140, 76, 150);
    moustache.cubicTo(86, 144, 94, 144, 101, 143);
    moustache.cubicTo(108, 144, 116, 144, 126, 150);
    moustache.cubicTo(120, 140, 110, 135, 101, 138);
    p.setBrush(QColor(48, 32, 22));
    p.drawPath(moustache);
    p.setBrush(QColor(150, 70, 60));
    p.drawEllipse(QPointF(101, 149), 7, 2.4);
    QPainterPath beard;
    beard.moveTo(90, 155);
    beard.cubicTo(94, 153, 108, 153, 112, 155);
    beard.cubicTo(112, 166, 106, 178, 101, 186);
    beard.cubicTo(96, 178, 90, 166, 90, 155);
    QLinearGradient beardShade(90, 0, 112, 0);
    beardShade.setColorAt(0, QColor(70, 48, 32));
    beardShade.setColorAt(1, QColor(30, 20, 14));
    p.setBrush(beardShade);
    p.drawPath(beard);
}

}  // namespace

QImage DrawImgKepler()
{
    // Painted at twice the size and scaled down, which softens every edge like a brush.
    QImage large = NewCanvas(400, 550, Qt::black);
    {
        QPainter p(&large);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(2, 2);
        Rng rng(275);
        DrawBackground(p, rng);
        DrawBody(p, rng);
        DrawHead(p, rng);
        DrawFeatures(p);

        // Varnish: a warm glaze and a vignette that keeps the eye on the face.
        p.fillRect(QRect(0, 0, 200, 275), QColor(120, 80, 20, 24));
        QRadialGradient vignette(QPointF(100, 120), 190);
        vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
        vignette.setColorAt(1, QColor(0, 0, 0, 150));
        p.fillRect(QRect(0, 0, 200, 275), vignette);
    }
    return large.scaled(200, 275, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
