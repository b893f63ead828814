// Text to extended-precision number, as the two number fields need it.
//
// Accepted, in this order: spaces (U+0020 only); an optional "+" or "-"; digits; optionally
// the decimal separator and digits; optionally "E" or "e", an optional sign and digits;
// spaces; nothing else. At least one digit or the separator must stand before the exponent
// part, so "," is 0, "5," is 5 and ",8" is 0.8. Every digit run may be empty, the exponent's
// too: "5E" and "5e+" are 5. The value is correctly rounded to nearest (64-bit mantissa).
#pragma once

#include "platform/text/SysUtils.h"

// Converts with an explicit separator and never throws. False when the text does not
// follow the grammar above or when its value is too large for a long double (it would be
// infinite); a value too small for one becomes the nearest subnormal or zero.
bool TextToFloat(const String& text, long double& value, char16_t decimalSeparator);

// Converts with the user's separator (FormatSettings.DecimalSeparator). Throws
// EConvertError "'<text>' is not a valid floating point value" wherever TextToFloat fails.
long double StrToFloat(const String& text);
