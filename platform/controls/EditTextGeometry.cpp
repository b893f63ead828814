#include "platform/controls/EditTextGeometry.h"

#include <algorithm>
#include <memory>

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace {

// QLineEdit's space between the contents rectangle and the text line, left and right.
constexpr int kInnerMargin = 2;

struct FieldLine {
    std::unique_ptr<QTextLayout> layout;
    QPointF origin; // where the line's top-left corner is drawn
};

// The text as the field shows it (control characters and line or paragraph separators
// as blanks) in one line, placed where QLineEdit's painting puts it.
FieldLine LayOut(const QLineEdit& edit, const QStyleOptionFrame& frame)
{
    QString shown = edit.displayText();
    for (QChar& c : shown)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = QLatin1Char(' ');
    FieldLine out;
    out.layout = std::make_unique<QTextLayout>(shown, edit.font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    out.layout->setTextOption(option);
    out.layout->beginLayout();
    const QTextLine line = out.layout->createLine();
    out.layout->endLayout();

    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &edit).marginsRemoved(edit.textMargins());
    const QFontMetrics metrics(edit.font());
    int top = contents.y() + (contents.height() - metrics.height() + 1) / 2; // centred
    if (edit.alignment() & Qt::AlignTop) top = contents.y() + 1;
    if (edit.alignment() & Qt::AlignBottom) top = contents.bottom() + 1 - metrics.height() - 1;
    // The baseline stays that of the font whatever the text's own ascent.
    const int ascentShift = line.isValid() ? qRound(line.ascent()) - metrics.ascent() : 0;
    out.origin = QPointF(contents.x() + kInnerMargin, top - ascentShift);
    return out;
}

} // namespace

QRect EditCharacterRect(const QLineEdit& edit, const QStyleOptionFrame& frame, int offset)
{
    if (offset < 0 || offset >= edit.text().size()) return {};
    const FieldLine laid = LayOut(edit, frame);
    const QTextLine line = laid.layout->lineAt(0);
    if (!line.isValid()) return {};
    const qreal left = line.cursorToX(offset);
    const qreal right = std::max(left, line.cursorToX(offset + 1));
    return QRectF(laid.origin + QPointF(left, 0), QSizeF(right - left, line.height())).toAlignedRect();
}

int EditOffsetAt(const QLineEdit& edit, const QStyleOptionFrame& frame, const QPoint& point)
{
    if (edit.text().isEmpty()) return -1;
    const FieldLine laid = LayOut(edit, frame);
    const QTextLine line = laid.layout->lineAt(0);
    const QPointF at = QPointF(point) - laid.origin;
    if (!line.isValid() || at.y() < 0 || at.y() >= line.height() || at.x() < 0 || at.x() >= line.naturalTextWidth())
        return -1;
    return line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
}
