// What a field of limited length takes of a pasted text (the context menu's Paste, the
// middle button's, Shift+Insert, a drop): the text without its line breaks, which a
// single-line field cannot hold and which typing could not enter either (Enter types
// nothing), cut to the room left at a character boundary, so that no half of a surrogate
// pair and no base without its combining marks is left in the field.
#pragma once

#include <cstddef>

#include "platform/text/SysUtils.h"

String FitPastedText(StringView pasted, std::size_t room);
