#include "platform/controls/KeyChars.h"

#include <QKeyEvent>

char16_t TypedCharOf(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    switch (key) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    default: break;
    }
    // Alt combinations are menu keys, not typing.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return 0;
    if (mods & Qt::ControlModifier) {
        // Matched by key, not text: test input gives Ctrl+V with text "v", X11 with 0x16.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char16_t>(key - Qt::Key_A + 1);
        return 0;
    }
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const char16_t unit = text.at(0).unicode();
    if (unit < 0x20 || unit == 0x7F) return 0;
    return unit;
}
