#include "platform/text/FloatConvert.h"

#include "platform/text/FormatSettings.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Appends the run of ASCII digits starting at i and returns how many there were.
std::size_t TakeDigits(const String& text, std::size_t& i, std::string& out)
{
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) out += static_cast<char>(text[i++]);
    return i - start;
}

// The program's own locale follows the user (Qt sets it from the environment), so the C
// library must be told explicitly to read "." as the separator of the normalised copy.
locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
    return classic;
}

} // namespace

bool TextToFloat(const String& text, long double& value, char16_t decimalSeparator)
{
    // Checks the grammar and builds an ASCII copy "[-]0<int>.<frac>[e<sign><exp>]" that the
    // C library's correctly rounded conversion reads whole. The leading "0" makes a lone
    // separator and a missing integer part valid there too.
    std::string ascii;
    ascii.reserve(text.size() + 4);
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') ascii += '-';
        ++i;
    }
    ascii += '0';
    const std::size_t intDigits = TakeDigits(text, i, ascii);
    bool separator = false;
    if (i < text.size() && text[i] == decimalSeparator) {
        separator = true;
        ascii += '.';
        ++i;
        TakeDigits(text, i, ascii);
    }
    if (intDigits == 0 && !separator) return false;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        std::string exponent = "e";
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) exponent += static_cast<char>(text[i++]);
        // An exponent without digits counts as 0, so it is left out of the copy.
        if (TakeDigits(text, i, exponent) > 0) ascii += exponent;
    }
    while (i < text.size() && text[i] == u' ') ++i;
    if (i != text.size()) return false;

    // strtold_l accounts for the length of the mantissa when it meets a huge exponent and
    // saturates to infinity or zero, so no digit string makes it overflow or loop long.
    char* end = nullptr;
    const long double result = strtold_l(ascii.c_str(), &end, ClassicLocale());
    if (end != ascii.c_str() + ascii.size() || std::isinf(result)) return false;
    value = result;
    return true;
}

long double StrToFloat(const String& text)
{
    long double value = 0;
    if (!TextToFloat(text, value, FormatSettings.DecimalSeparator))
        // Concatenated, never formatted: the text is shown exactly as the field holds it.
        throw EConvertError(u"'" + text + u"' is not a valid floating point value");
    return value;
}
