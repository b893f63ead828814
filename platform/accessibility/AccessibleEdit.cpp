/*
 * Answers a screen reader from the live QLineEdit: text, cursor and selection are read from the
 * widget at the time of the call, with no copy kept here. Name and visibility come from
 * AccessibleControl, character positions from the TEdit behind the same widget. That control works
 * in widget coordinates and the reader in screen coordinates, so both position methods convert.
 */
#include "platform/accessibility/AccessibleEdit.h"

#include <QLineEdit>

#include "platform/controls/Edit.h"

// Unchecked cast: it holds because CreateAccessibleControl makes this class only for the widget of
// a TEdit.
QLineEdit* AccessibleEdit::Edit() const { return static_cast<QLineEdit*>(widget()); }

void* AccessibleEdit::interface_cast(QAccessible::InterfaceType t)
{
    // With two bases, a plain this turned into void* would point at the wrong subobject; the cast
    // picks the text interface.
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return AccessibleControl::interface_cast(t);
}

QString AccessibleEdit::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return Edit()->text();
    return AccessibleControl::text(t);
}

QAccessible::State AccessibleEdit::state() const
{
    QAccessible::State state = AccessibleControl::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

void AccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int AccessibleEdit::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

// A line edit has one selection, so adding one replaces what was selected.
void AccessibleEdit::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) Edit()->deselect();
}

void AccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit wants a length, not an end: offsets 2 to 5 become start 2, length 3.
    if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleEdit::cursorPosition() const { return Edit()->cursorPosition(); }

void AccessibleEdit::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QString AccessibleEdit::text(int startOffset, int endOffset) const
{
    return TextBetween(Edit()->text(), startOffset, endOffset);
}

int AccessibleEdit::characterCount() const { return static_cast<int>(Edit()->text().size()); }

const TEdit* AccessibleEdit::Field() const { return dynamic_cast<const TEdit*>(Control()); }

QRect AccessibleEdit::characterRect(int offset) const
{
    const TEdit* field = Field();
    const QRect local = field ? field->CharacterRect(offset) : QRect();
    if (local.isEmpty()) return {};
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleEdit::offsetAtPoint(const QPoint& point) const
{
    const TEdit* field = Field();
    return field ? field->OffsetAt(Edit()->mapFromGlobal(point)) : -1;
}

void AccessibleEdit::scrollToSubstring(int, int) {}

// No line starts are passed, unlike for a label: the field is one line.
TextPieces AccessibleEdit::Pieces() const { return TextPieces(Edit()->text()); }

QString AccessibleEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    return NoTextAttributes(characterCount(), offset, startOffset, endOffset);
}
