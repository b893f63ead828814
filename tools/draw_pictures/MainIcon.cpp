// MAINICON: a sun at the focus of an orbit with a planet on it, in the 16 standard
// colours and without antialiasing, so every pixel is a palette colour.
#include "Encoders.h"
#include "Pictures.h"

#include <QPainter>

QImage DrawMainIcon()
{
    const auto pal = StandardPalette16();
    const auto colour = [&pal](int i) { return QColor::fromRgb(pal[static_cast<std::size_t>(i)]); };
    QImage image = NewCanvas(32, 32, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(colour(8));
    p.setBrush(colour(4));  // navy sky
    p.drawEllipse(0, 0, 31, 31);
    p.setPen(colour(15));
    for (QPoint star : {QPoint(8, 6), QPoint(23, 5), QPoint(26, 24), QPoint(6, 23), QPoint(15, 27)}) p.drawPoint(star);
    p.setPen(colour(14));  // aqua orbit
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(3, 10, 25, 12);
    p.setPen(colour(9));
    p.setBrush(colour(11));  // yellow sun with a red rim, at the left focus
    p.drawEllipse(7, 12, 8, 8);
    p.setPen(colour(15));
    p.setBrush(colour(12));  // blue planet on the orbit
    p.drawEllipse(23, 17, 5, 5);
    return image;
}
