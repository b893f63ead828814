// Typed characters: how a key press becomes the one character it types.
#pragma once

class QKeyEvent;

// Esc 27, Backspace 8, Enter 13, Ctrl+letter 1..26, otherwise the first UTF-16 unit of
// the event's text when it is printable; 0 when the key types nothing (arrows, Tab,
// function keys, Alt combinations).
char16_t TypedCharOf(const QKeyEvent& event);
