// TLabel: where each character of the caption stands, laid out the way Paint draws it
// (left and top aligned, one line or broken at blanks within the width, narrowed by the
// label's fit scale).
#include "platform/controls/Label.h"

#include <algorithm>
#include <memory>

#include <QFontMetricsF>
#include <QRect>
#include <QTextLayout>

namespace {

struct LaidOutCaption {
    std::unique_ptr<QTextLayout> layout;
    double scale = 1.0; // drawn x = laid-out x * scale
};

// The caption in lines, as the painter's text drawing breaks and stacks them: a leading
// before every line, line feeds as line breaks.
LaidOutCaption LayOut(const QString& caption, const QFont& font, const QSize& box, bool wordWrap, double scale)
{
    LaidOutCaption out;
    out.scale = scale;
    QString text = caption;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    out.layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(wordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    out.layout->setTextOption(option);
    const qreal width = box.width() / out.scale;
    const qreal leading = std::max<qreal>(0, QFontMetricsF(font).leading());
    qreal y = 0;
    out.layout->beginLayout();
    for (QTextLine line = out.layout->createLine(); line.isValid(); line = out.layout->createLine()) {
        line.setLineWidth(width);
        y += leading;
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    out.layout->endLayout();
    return out;
}

} // namespace

QRect TLabel::CharacterRect(int offset) const
{
    const QString caption = QString::fromStdU16String(Caption());
    if (offset < 0 || offset >= caption.size()) return {};
    const LaidOutCaption laid = LayOut(caption, ToQFont(Font()), QSize(Width(), Height()), wordWrap_, CurrentFitScale());
    const QTextLine line = laid.layout->lineForTextPosition(offset);
    if (!line.isValid()) return {};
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
