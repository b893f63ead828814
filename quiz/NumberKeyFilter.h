// The key filter of the two number fields: digits, Backspace and one decimal separator,
// never a separator in an empty field, and only the separator or Backspace after a lone "0".
#pragma once

#include "platform/text/SysUtils.h"

inline constexpr char16_t kBackspace = 8;

// fieldText is the whole text before the key; a swallowed key becomes 0. "." and ","
// both stand for the separator and are typed as it.
void FilterNumberKey(const String& fieldText, char16_t& key, char16_t decimalSeparator);

// The same with the user's separator (FormatSettings.DecimalSeparator).
void FilterNumberKey(const String& fieldText, char16_t& key);
