// Image1: the ellipse to be measured, on half-centimetre graph paper (12 px cells).
// Semi-axes 120 x 72 px (10 x 6 cells), so the foci lie 96 px (8 cells) from the centre:
// with the scale bar of two cells per centimetre, a = 5 cm and e = 96 / 120 = 0.8.
#include "Paint.h"
#include "Pictures.h"

namespace {

constexpr int kCell = 12;
constexpr double kCentreX = 134.0;  // pixel edges: the centre lies between columns 133 and 134
constexpr double kCentreY = 85.5;   // and in the middle of row 85
constexpr double kA = 10 * kCell;
constexpr double kB = 6 * kCell;
constexpr double kC = 8 * kCell;

const QColor kPaper(248, 252, 253);
const QColor kGrid(172, 204, 236);
const QColor kBorder(72, 72, 72);
const QColor kInk(16, 28, 140);
const QColor kFocus(254, 7, 6);

void DrawGrid(QPainter& p, int width, int height)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kGrid, 0));
    for (int x = 1; x < width; x += kCell) p.drawLine(x, 0, x, height - 1);
    for (int y = 1; y < height; y += kCell) p.drawLine(0, y, width - 1, y);
}

void DrawFocusLabel(QPainter& p, double focusX, char digit)
{
    p.setPen(Qt::black);
    p.setFont(PixelFont("Liberation Serif", 17, false, true));
    const QPointF base(focusX - 19, kCentreY - 8);
    p.drawText(base, QStringLiteral("F"));
    p.setFont(PixelFont("Liberation Serif", 11, false, true));
    p.drawText(base + QPointF(9.5, 3.5), QString(QChar::fromLatin1(digit)));
}

void DrawScaleBar(QPainter& p)
{
    const int left = 1 + 23 * kCell;  // on grid columns, two cells long
    const int right = left + 2 * kCell;
    const int y = 1 + 3 * kCell;
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(left, y - 1, right - left + 1, 2, Qt::black);
    p.fillRect(left, y - 5, 2, 10, Qt::black);
    p.fillRect(right - 1, y - 5, 2, 10, Qt::black);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(PixelFont("Liberation Sans", 12, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(left - 20, y - 24, right - left + 40, 16), Qt::AlignHCenter | Qt::AlignBottom,
               QString::fromUtf8("1 см"));
}

}  // namespace

QImage DrawImage1()
{
    QImage image = NewCanvas(315, 170, kPaper);
    QPainter p(&image);
    DrawGrid(p, image.width(), image.height());

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kCentreX, kCentreY), kA, kB);

    p.setPen(Qt::NoPen);
    p.setBrush(kFocus);
    for (double x : {kCentreX - kC, kCentreX + kC}) p.drawEllipse(QPointF(x, kCentreY), 3.6, 3.6);
    DrawFocusLabel(p, kCentreX - kC, '1');
    DrawFocusLabel(p, kCentreX + kC, '2');
    DrawScaleBar(p);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kBorder, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    return image;
}
