// TLabel: the caption laid out once the way the painter's text drawing lays out a
// left- and top-aligned text (one line, or broken at blanks within the width), narrowed
// by the label's fit scale. The label draws this layout, and the places of its
// characters come from it, so the two cannot differ.
#include "platform/controls/Label.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

namespace {

struct LaidOutCaption {
    std::unique_ptr<QTextLayout> layout;
    double scale = 1.0; // drawn x = laid-out x * scale
    QRectF room;        // the box, in laid-out coordinates
    QRectF bounds;      // what the lines take, from the top-left corner
};

// As QPainter::drawText(rect, flags, text) breaks and stacks the lines: carriage returns
// (and, on one line, line feeds) as blanks, line feeds as line breaks; each line but the
// first a leading below the one before, on a whole pixel; no lines once the box is full.
LaidOutCaption LayOut(const QString& caption, const QFont& font, const QSize& box, bool wordWrap, double scale)
{
    LaidOutCaption out;
    out.scale = scale;
    out.room = QRectF(0, 0, box.width() / scale, box.height());
    QString text = caption;
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || (!wordWrap && c == QLatin1Char('\n')))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }
    out.layout = std::make_unique<QTextLayout>(text, font);
    out.layout->setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    if (!wordWrap) option.setFlags(QTextOption::IncludeTrailingSpaces);
    out.layout->setTextOption(option);
    const qreal lineWidth = wordWrap ? std::max<qreal>(0, out.room.width()) : 0x01000000;
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading, width = 0;
    out.layout->beginLayout();
    for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent(); // unrounded, unlike line.height()
        width = std::max(width, line.naturalTextWidth());
        if (height >= out.room.height()) break;
    }
    out.layout->endLayout();
    out.bounds = QRectF(0, 0, width, height);
    return out;
}

} // namespace

void TLabel::DrawCaption(QPainter& p) const
{
    const QString caption = QString::fromStdU16String(Caption());
    if (caption.isEmpty()) return;
    const LaidOutCaption laid = LayOut(caption, ToQFont(Font()), QSize(Width(), Height()), wordWrap_, CurrentFitScale());
    p.save();
    if (laid.scale < 1.0) p.scale(laid.scale, 1.0);
    // Cut at the box only where the lines pass it.
    if (!laid.room.contains(laid.bounds)) p.setClipRect(laid.room, Qt::IntersectClip);
    for (int i = 0; i < laid.layout->lineCount(); ++i) laid.layout->lineAt(i).draw(&p, QPointF(0, 0));
    p.restore();
}

QRect TLabel::CharacterRect(int offset) const
{
    const QString caption = QString::fromStdU16String(Caption());
    if (offset < 0 || offset >= caption.size()) return {};
    const LaidOutCaption laid = LayOut(caption, ToQFont(Font()), QSize(Width(), Height()), wordWrap_, CurrentFitScale());
    const QTextLine line = laid.layout->lineForTextPosition(offset);
    if (!line.isValid()) return {}; // past the lines that fill the box: not drawn
    // The blank that a broken line ends with stands in the line's width at the most.
    const qreal left = std::min(line.cursorToX(offset), line.width());
    const qreal right = std::clamp(line.cursorToX(offset + 1), left, line.width());
    return QRectF(left * laid.scale, line.y(), (right - left) * laid.scale, line.height()).toAlignedRect();
}

int TLabel::OffsetAt(const QPoint& point) const
{
    const QString caption = QString::fromStdU16String(Caption());
    if (caption.isEmpty() || point.x() < 0 || point.x() >= Width()) return -1;
    const LaidOutCaption laid = LayOut(caption, ToQFont(Font()), QSize(Width(), Height()), wordWrap_, CurrentFitScale());
    for (int i = 0; i < laid.layout->lineCount(); ++i) {
        const QTextLine line = laid.layout->lineAt(i);
        if (point.y() < line.y() || point.y() >= line.y() + line.height()) continue;
        const qreal x = point.x() / laid.scale;
        if (x >= line.x() + line.naturalTextWidth()) return -1;
        return line.xToCursor(x, QTextLine::CursorOnCharacter);
    }
    return -1;
}

std::vector<int> TLabel::LineStarts() const
{
    const QString caption = QString::fromStdU16String(Caption());
    const LaidOutCaption laid = LayOut(caption, ToQFont(Font()), QSize(Width(), Height()), wordWrap_, CurrentFitScale());
    std::vector<int> starts;
    for (int i = 0; i < laid.layout->lineCount(); ++i) starts.push_back(laid.layout->lineAt(i).textStart());
    return starts;
}
