// MAINICON: a sun at the focus of an orbit with a planet on it. One drawing, given on
// the 32x32 pixel grid, rendered three ways:
//   DrawMainIcon          32x32, in the 16 standard colours and without antialiasing,
//                         so every pixel is a palette colour (the embedded icon)
//   DrawMainIconAt        any size, antialiased, from the same shapes scaled up or down
//   MainIconSvg           the same shapes as scalable vector graphics
#include "Encoders.h"
#include "Pictures.h"

#include <QPainter>

namespace {

// A disc is the ellipse that the unantialiased painter draws for drawEllipse(x, y, w, h):
// it covers the pixels x..x+w and y..y+h. A star is one pixel. Colours are indices into
// the standard palette; -1 is no fill.
struct Mark {
    enum Kind { Disc, Star } kind;
    int x, y, w, h;
    int pen;
    int brush;
};

constexpr Mark kDrawing[] = {
    {Mark::Disc, 0, 0, 31, 31, 8, 4},    // navy sky with a grey rim
    {Mark::Star, 8, 6, 0, 0, 15, -1},
    {Mark::Star, 23, 5, 0, 0, 15, -1},
    {Mark::Star, 26, 24, 0, 0, 15, -1},
    {Mark::Star, 6, 23, 0, 0, 15, -1},
    {Mark::Star, 15, 27, 0, 0, 15, -1},
    {Mark::Disc, 3, 10, 25, 12, 14, -1},  // aqua orbit
    {Mark::Disc, 7, 12, 8, 8, 9, 11},     // yellow sun with a red rim, at the left focus
    {Mark::Disc, 23, 17, 5, 5, 15, 12},   // blue planet on the orbit
};

// A star's radius in grid pixels once it is drawn as a round dot.
constexpr double kStarRadius = 0.6;

QColor PaletteColour(int index)
{
    return QColor::fromRgb(StandardPalette16()[static_cast<std::size_t>(index)]);
}

// The outline path of a disc in grid coordinates: through the centres of its rim pixels,
// so a one-pixel stroke covers exactly the pixels of the unantialiased drawing.
QRectF DiscPath(const Mark& m)
{
    return QRectF(m.x + 0.5, m.y + 0.5, m.w, m.h);
}

QString Hex(int index)
{
    return PaletteColour(index).name(QColor::HexRgb);
}

QString Number(double v)
{
    return QString::number(v, 'g', 6);
}

}  // namespace

QImage DrawMainIcon()
{
    QImage image = NewCanvas(32, 32, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Mark& m : kDrawing) {
        p.setPen(PaletteColour(m.pen));
        if (m.kind == Mark::Star) {
            p.drawPoint(m.x, m.y);
            continue;
        }
        if (m.brush < 0) p.setBrush(Qt::NoBrush);
        else p.setBrush(PaletteColour(m.brush));
        p.drawEllipse(m.x, m.y, m.w, m.h);
    }
    return image;
}

QImage DrawMainIconAt(int size)
{
    QImage image = NewCanvas(size, size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 32.0, size / 32.0);
    for (const Mark& m : kDrawing) {
        if (m.kind == Mark::Star) {
            p.setPen(Qt::NoPen);
            p.setBrush(PaletteColour(m.pen));
            p.drawEllipse(QPointF(m.x + 0.5, m.y + 0.5), kStarRadius, kStarRadius);
            continue;
        }
        p.setPen(QPen(PaletteColour(m.pen), 1.0));
        if (m.brush < 0) p.setBrush(Qt::NoBrush);
        else p.setBrush(PaletteColour(m.brush));
        p.drawEllipse(DiscPath(m));
    }
    return image;
}

std::string MainIconSvg()
{
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n");
    for (const Mark& m : kDrawing) {
        if (m.kind == Mark::Star) {
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(Number(m.x + 0.5), Number(m.y + 0.5), Number(kStarRadius), Hex(m.pen));
            continue;
        }
        const QRectF r = DiscPath(m);
        svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" stroke=\"%6\" stroke-width=\"1\"/>\n")
                   .arg(Number(r.center().x()), Number(r.center().y()), Number(r.width() / 2), Number(r.height() / 2),
                        m.brush < 0 ? QStringLiteral("none") : Hex(m.brush), Hex(m.pen));
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toStdString();
}
