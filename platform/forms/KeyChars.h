// Typed characters: how a key press becomes the one character it types, and how the
// form's key preview hands a (possibly replaced) character on to the focused control.
#pragma once

class QKeyEvent;

// Esc 27, Backspace 8, Enter 13, Ctrl+letter 1..26, otherwise the first UTF-16 unit of
// the event's text when it is printable; 0 when the key types nothing (arrows, Tab,
// function keys, Alt combinations).
char16_t TypedCharOf(const QKeyEvent& event);

// The form's preview saw `event` and left `ch` for the control.
void NotePreviewedChar(const QKeyEvent* event, char16_t ch);
// The character for `event` after the preview: the noted one for this very event, else
// the event's own typed character.
char16_t PreviewedCharFor(const QKeyEvent& event);
