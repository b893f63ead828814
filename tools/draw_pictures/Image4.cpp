// Image4: the same orbit three times, with the sun at the centre, at a focus, and close
// to the curve. Each curve covers 119 x 115 pixels.
#include "Paint.h"
#include "Pictures.h"

#include <QRadialGradient>

namespace {

// Path semi-axes plus half the pen give 59.5 and 57.5 px: 119 x 115 pixels inked.
constexpr double kPen = 1.4;
constexpr double kA = 59.5 - kPen / 2;
constexpr double kB = 57.5 - kPen / 2;

void DrawSun(QPainter& p, QPointF centre)
{
    QRadialGradient body(centre - QPointF(2, 2), 8);
    body.setColorAt(0, QColor(255, 214, 90));
    body.setColorAt(0.6, QColor(255, 150, 20));
    body.setColorAt(1, QColor(236, 112, 8));
    p.setBrush(body);
    p.setPen(QPen(QColor(176, 70, 10), 1.2));
    p.drawEllipse(centre, 6.4, 6.4);
}

// `centre` is a pixel index; the curve and the sun are centred on that pixel.
void DrawVariant(QPainter& p, QPoint centre, double sunOffset)
{
    const QPointF c(centre.x() + 0.5, centre.y() + 0.5);
    p.setPen(QPen(QColor(28, 64, 210), kPen));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, kA, kB);
    DrawSun(p, c + QPointF(sunOffset, 0));
}

}  // namespace

QImage DrawImage4()
{
    QImage image = NewCanvas(420, 169, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawVariant(p, {67, 65}, 0);
    DrawVariant(p, {213, 98}, -19);
    DrawVariant(p, {347, 65}, 43);
    return image;
}
