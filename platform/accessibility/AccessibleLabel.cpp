#include "platform/accessibility/AccessibleLabel.h"

#include <QWidget>

#include "platform/controls/Label.h"

const TLabel* AccessibleLabel::Label() const { return dynamic_cast<const TLabel*>(Control()); }

QString AccessibleLabel::Caption() const
{
    const TLabel* label = Label();
    // The caption, not AccessibleName: offsets must match the characters that CharacterRect and
    // OffsetAt place.
    return label ? QString::fromStdU16String(label->Caption()) : QString();
}

bool AccessibleLabel::NamedAsShown() const
{
    const TLabel* label = Label();
    return !label || label->AccessibleName().empty() || label->AccessibleName() == label->Caption();
}

void* AccessibleLabel::interface_cast(QAccessible::InterfaceType t)
{
    // A reader reviews a text through its text interface and takes the name only where
    // there is none. A label named otherwise than it shows (a spoken form of letters that
    // a voice misreads) has no text of its own then: the places of its characters would
    // be those of a text that is not drawn.
    if (t == QAccessible::TextInterface) return NamedAsShown() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return AccessibleControl::interface_cast(t);
}

void AccessibleLabel::selection(int, int* startOffset, int* endOffset) const { *startOffset = *endOffset = 0; }

QString AccessibleLabel::text(int startOffset, int endOffset) const
{
    return TextBetween(Caption(), startOffset, endOffset);
}

int AccessibleLabel::characterCount() const { return static_cast<int>(Caption().size()); }

QRect AccessibleLabel::characterRect(int offset) const
{
    const TLabel* label = Label();
    const QRect local = label ? label->CharacterRect(offset) : QRect();
    if (local.isEmpty()) return {};
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLabel::offsetAtPoint(const QPoint& point) const
{
    const TLabel* label = Label();
    return label ? label->OffsetAt(widget()->mapFromGlobal(point)) : -1;
}

TextPieces AccessibleLabel::Pieces() const
{
    const TLabel* label = Label();
    // Line starts come from the label, since word wrap can break the caption where the text itself
    // shows no break.
    return label ? TextPieces(Caption(), label->LineStarts()) : TextPieces(QString());
}

QString AccessibleLabel::attributes(int offset, int* startOffset, int* endOffset) const
{
    return NoTextAttributes(characterCount(), offset, startOffset, endOffset);
}
