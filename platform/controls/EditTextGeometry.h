// Where a single-line field draws its text (private to the platform layer): the line as
// QLineEdit lays out and paints a left-aligned text that fits its field (inside the
// style's contents rectangle and the text margins, after QLineEdit's inner margin of 2
// pixels, centred in height), and each character's place on it. TEdit answers a screen reader's character places from here.
#pragma once

class QLineEdit;
class QPoint;
class QRect;
class QStyleOptionFrame;

// The place of the character at `offset` in the field's own coordinates (empty outside
// the text), and the character drawn at a point (-1 where none is). `frame` is the
// field's style option, as it paints with it.
QRect EditCharacterRect(const QLineEdit& edit, const QStyleOptionFrame& frame, int offset);
int EditOffsetAt(const QLineEdit& edit, const QStyleOptionFrame& frame, const QPoint& point);
