// The verdict of one number field: its text against the task's right value.
#pragma once

#include "platform/text/SysUtils.h"

// Converts the text with StrToFloat (the user's separator) and compares exactly: the
// conversion is correctly rounded, so this is an exact decimal comparison for any right
// value written as a long double literal. EConvertError from the conversion propagates.
bool IsRightAnswer(const String& fieldText, long double rightValue);
