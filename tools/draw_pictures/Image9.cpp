// Image9: three framed formula boxes, each an equation of two fractions in serif italic.
// Every box is laid out in its own coordinates at an integer offset, so equal fractions
// come out pixel for pixel the same in each box.
#include "Paint.h"
#include "Pictures.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

// Lays out each equation by measuring first and painting afterwards. A box is filled and framed,
// the widths of its two fractions and the equals sign are added up, and the painter is moved so
// that the row sits in the middle. Each fraction then centres its two terms over and under a bar,
// using the same width functions that the box used. One set of fonts serves both measuring and
// drawing, so the two agree.
constexpr int kBoxWidth = 136;
constexpr int kBoxHeight = 104;
constexpr int kTop = 7;
const QColor kFrame(126, 126, 126);
const QColor kInk(2, 2, 4);

struct Term {
    QChar letter;
    char sub;
    char sup;
};

struct Fonts {
    QFont letter = PixelFont("Liberation Serif", 30, false, true);
    QFont index = PixelFont("Liberation Serif", 17, false, true);
    QFont sign = PixelFont("Liberation Serif", 28);
};

// The subscript and superscript stand one above the other, so only the wider of them adds to the
// width.
double TermWidth(const Fonts& f, const Term& t)
{
    const QFontMetricsF lm(f.letter), im(f.index);
    return lm.horizontalAdvance(t.letter) + std::max(im.horizontalAdvance(QChar::fromLatin1(t.sub)), im.horizontalAdvance(QChar::fromLatin1(t.sup)));
}

// A term with its baseline at y, starting at x.
void DrawTerm(QPainter& p, const Fonts& f, const Term& t, double x, double y)
{
    const QFontMetricsF lm(f.letter);
    p.setFont(f.letter);
    p.drawText(QPointF(x, y), QString(t.letter));
    const double after = x + lm.horizontalAdvance(t.letter);
    p.setFont(f.index);
    p.drawText(QPointF(after - 1, y + 6), QString(QChar::fromLatin1(t.sub)));
    p.drawText(QPointF(after + 1, y - 12), QString(QChar::fromLatin1(t.sup)));
}

// Rounding up before adding 6 keeps the width whole: 24.3 becomes 31. The extra also leaves room
// for the superscript, which is drawn one pixel further right than TermWidth allows for.
double FractionWidth(const Fonts& f, const Term& top, const Term& bottom)
{
    return std::ceil(std::max(TermWidth(f, top), TermWidth(f, bottom))) + 6;
}

void DrawFraction(QPainter& p, const Fonts& f, const Term& top, const Term& bottom, double x, double barY)
{
    const double width = FractionWidth(f, top, bottom);
    const double cap = QFontMetricsF(f.letter).capHeight();
    DrawTerm(p, f, top, x + (width - TermWidth(f, top)) / 2, barY - 7);
    // Adding the capital height puts the top of a capital 6 below barY, whatever the font's
    // metrics.
    DrawTerm(p, f, bottom, x + (width - TermWidth(f, bottom)) / 2, barY + 6 + cap);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(x, barY - 0.6, width, 1.3));
    // Text is drawn with the pen, and with NoPen it would vanish, so the ink goes back on for the
    // equals sign and the next fraction.
    p.setPen(kInk);
}

void DrawBox(QPainter& p, const Fonts& f, int left, const Term (&terms)[4])
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(left, kTop, kBoxWidth, kBoxHeight, Qt::white);
    p.setPen(QPen(kFrame, 0));
    // A one-pixel outline covers one pixel more than the rectangle's size, hence the minus one
    // that keeps the frame on the white fill.
    p.drawRect(left, kTop, kBoxWidth - 1, kBoxHeight - 1);
    p.setRenderHint(QPainter::Antialiasing, true);

    const double leftWidth = FractionWidth(f, terms[0], terms[1]);
    const double rightWidth = FractionWidth(f, terms[2], terms[3]);
    const double signWidth = QFontMetricsF(f.sign).horizontalAdvance(QLatin1Char('=')) + 14;
    // Rounding to a whole pixel keeps the glyphs at the same subpixel position in every box; a
    // margin of 20.5 becomes 21.
    const int start = static_cast<int>(std::lround((kBoxWidth - leftWidth - signWidth - rightWidth) / 2));
    const double barY = kBoxHeight / 2 + 0.5;

    p.save();
    p.translate(left + start, kTop);
    p.setPen(kInk);
    DrawFraction(p, f, terms[0], terms[1], 0, barY);
    p.setFont(f.sign);
    p.drawText(QPointF(leftWidth + 7, barY + 9), QStringLiteral("="));
    DrawFraction(p, f, terms[2], terms[3], leftWidth + signWidth, barY);
    p.restore();
}

}  // namespace

QImage DrawImage9()
{
    QImage image = NewCanvas(454, 119, Qt::transparent);
    QPainter p(&image);
    const Fonts f;
    const QChar T = QLatin1Char('T'), a = QLatin1Char('a');
    // Terms go top then bottom, left fraction first, each as letter, subscript, superscript.
    DrawBox(p, f, 6, {{T, '1', '2'}, {T, '2', '2'}, {a, '2', '3'}, {a, '1', '3'}});
    DrawBox(p, f, 158, {{T, '1', '3'}, {T, '2', '3'}, {a, '1', '2'}, {a, '2', '2'}});
    DrawBox(p, f, 309, {{T, '1', '2'}, {T, '2', '2'}, {a, '1', '3'}, {a, '2', '3'}});
    return image;
}
