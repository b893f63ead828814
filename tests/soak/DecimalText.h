// What the number conversion must make of a field's text, worked out on its own from the
// grammar the conversion accepts, so that the soak can judge the checks from outside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A decimal number as digits times a power of ten.
struct DecimalValue {
    bool negative = false;
    std::string digits; // without leading or trailing zeros; empty for zero
    long exponent = 0;  // value = digits * 10^exponent
};

// The value of `text` under `separator`, or nothing when the conversion must fail:
// spaces, an optional sign, digits, optionally the separator and digits, optionally
// "E" or "e" with an optional sign and digits, spaces; at least one digit or the
// separator before the exponent.
std::optional<DecimalValue> ParseDecimalText(std::u16string_view text, char16_t separator);

// True when `value` is exactly digits * 10^exponent (positive, digits without zeros at
// either end).
bool DecimalEquals(const DecimalValue& value, std::string_view digits, long exponent);
