/*
 * Reads a decimal number from text without floating point, into a sign, a string of digits and a
 * power of ten. Parsing ends in a normal form, so one number written in two ways, such as 0,8 and
 * 8E-1, gives the same digits and exponent and can be compared exactly.
 */
#include "DecimalText.h"

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::optional<DecimalValue> ParseDecimalText(std::u16string_view text, char16_t separator)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ') ++i;
    DecimalValue value;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) value.negative = text[i++] == u'-';

    std::string digits;
    long fractionDigits = 0;
    bool mantissa = false;
    while (i < n && IsDigit(text[i])) {
        digits += static_cast<char>(text[i++]);
        mantissa = true;
    }
    if (i < n && text[i] == separator) {
        ++i;
        // A separator alone is mantissa enough: "," parses as zero.
        mantissa = true;
        while (i < n && IsDigit(text[i])) {
            digits += static_cast<char>(text[i++]);
            ++fractionDigits;
        }
    }
    if (!mantissa) return std::nullopt;

    long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) negativeExponent = text[i++] == u'-';
        while (i < n && IsDigit(text[i])) exponent = exponent * 10 + (text[i++] - u'0');
        if (negativeExponent) exponent = -exponent;
    }
    while (i < n && text[i] == u' ') ++i;
    if (i != n) return std::nullopt;

    // Normal form: no leading zeros, no trailing zeros (each one raises the exponent).
    exponent -= fractionDigits;
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? std::string() : digits.substr(first);
    // 1,50E3 arrives as "150" with exponent 3 - 2 = 1 and leaves as "15" with 2.
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    value.digits = digits;
    value.exponent = digits.empty() ? 0 : exponent;
    return value;
}

// The digits must be passed in normal form: a parsed 80 holds "8" and 1, so "80" and 0 do not
// match it.
bool DecimalEquals(const DecimalValue& value, std::string_view digits, long exponent)
{
    return !value.negative && value.digits == digits && value.exponent == exponent;
}
