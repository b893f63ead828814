// Texts that the handlers write at run time.
#pragma once

#include "platform/text/SysUtils.h"

// The verdicts written into a checked option.
inline constexpr StringView kRight = u"верно";
inline constexpr StringView kWrong = u"неверно";
