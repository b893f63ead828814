// Fuzzes the conversion against an independent statement of its grammar (an automaton)
// and of its range, and checks that StrToFloat agrees with TextToFloat, raises only
// EConvertError with the text put in literally, and that spaces around a number never
// change its value.
#include "platform/text/FloatConvert.h"
#include "platform/text/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Mostly characters that the grammar knows, so inputs get deep into it.
constexpr char16_t kAlphabet[] = u"0123456789,.+-Ee %'";
constexpr std::size_t kAlphabetSize = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;
constexpr char16_t kSeparators[] = {u',', u'.', u'\u066B'};

String TextOf(const std::uint8_t* data, std::size_t size)
{
    String text;
    for (std::size_t i = 0; i < size; ++i)
        text += data[i] < 0xE0 ? kAlphabet[data[i] % kAlphabetSize] : char16_t(0x0400 + data[i]);
    return text;
}

// The text in ASCII: "#" stands for the separator and "?" for anything else outside ASCII.
std::string AsciiOf(const String& text, char16_t separator)
{
    std::string ascii;
    for (char16_t c : text) ascii += c == separator ? '#' : c < 0x80 ? char(c) : '?';
    return ascii;
}

// The grammar as a finite automaton, a statement of it independent of the scanner.
// States: 0 leading spaces, 1 sign, 2 integer digits, 3 separator, 4 fraction digits,
// 5 "E", 6 exponent sign, 7 exponent digits, 8 trailing spaces; -1 refuses.
bool MatchesGrammar(const std::string& ascii)
{
    enum { Space, Sign, Digit, Separator, Exponent, Other };
    static constexpr int next[9][6] = {
        {0, 1, 2, 3, -1, -1},   {-1, -1, 2, 3, -1, -1}, {8, -1, 2, 3, 5, -1},
        {8, -1, 4, -1, 5, -1},  {8, -1, 4, -1, 5, -1},  {8, 6, 7, -1, -1, -1},
        {8, -1, 7, -1, -1, -1}, {8, -1, 7, -1, -1, -1}, {8, -1, -1, -1, -1, -1},
    };
    int state = 0;
    for (char c : ascii) {
        const int kind = c == ' '                  ? Space
                         : c == '+' || c == '-'    ? Sign
                         : c >= '0' && c <= '9'    ? Digit
                         : c == '#'                ? Separator
                         : c == 'E' || c == 'e'    ? Exponent
                                                   : Other;
        state = next[state][kind];
        if (state < 0) return false;
    }
    return state >= 2;
}

// floor(log10 |value|) of a text of the grammar, worked out digit by digit; very negative
// for zero. Exponents saturate far beyond the range of a long double.
long DecimalMagnitude(const std::string& ascii)
{
    long magnitude = -100'000'000, position = 0;  // position: power of ten of the next digit
    bool fraction = false, seen = false;
    std::size_t i = 0;
    for (; i < ascii.size() && ascii[i] != 'E' && ascii[i] != 'e'; ++i) {
        if (ascii[i] == '#') fraction = true;
        if (ascii[i] < '0' || ascii[i] > '9') continue;
        if (fraction) --position;
        if (ascii[i] != '0' && !seen) {
            seen = true;
            magnitude = fraction ? position : 0;
        } else if (seen && !fraction) {
            ++magnitude;
        }
    }
    if (!seen) return magnitude;
    long exponent = 0;
    const bool negative = ascii.find('-', i) != std::string::npos;
    for (; i < ascii.size(); ++i)
        if (ascii[i] >= '0' && ascii[i] <= '9') exponent = std::min(exponent * 10 + (ascii[i] - '0'), 10'000'000L);
    return magnitude + (negative ? -exponent : exponent);
}

void Check(bool condition)
{
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char16_t separator = kSeparators[data[0] % 3];
    const String text = TextOf(data + 1, size - 1);

    long double value = 0;
    const bool accepted = TextToFloat(text, value, separator);
    // Refused exactly outside the grammar and beyond the largest long double, about 1.19E4932.
    const std::string ascii = AsciiOf(text, separator);
    if (!MatchesGrammar(ascii)) Check(!accepted);
    else Check(accepted ? DecimalMagnitude(ascii) <= 4932 : DecimalMagnitude(ascii) >= 4932);
    if (accepted) {
        Check(!std::isinf(value) && !std::isnan(value));
        long double spaced = 0;
        Check(TextToFloat(u"  " + text + u" ", spaced, separator) && spaced == value);
    }

    FormatSettings.DecimalSeparator = separator;
    try {
        const long double converted = StrToFloat(text);
        Check(accepted && converted == value);
    } catch (const EConvertError& error) {
        Check(!accepted && error.Message() == u"'" + text + u"' is not a valid floating point value");
    }
    return 0;
}

// The first byte picks the separator (0 ",", 1 "."); the rest index the alphabet.
static const std::vector<std::vector<std::uint8_t>> kSeeds = {
    {0, 0, 10, 8},                         // 0,8
    {0, 10, 8},                            // ,8
    {0, 5, 10},                            // 5,
    {0, 10},                               // ,
    {0, 16, 12, 1, 10, 5, 14, 13, 3, 16},  //  +1,5E-3
    {1, 0, 11, 8},                         // 0.8
    {0, 1, 10, 2, 14, 4, 9, 3, 2},         // 1,2E4932, too large
    {0, 5, 14},                            // 5E
};

extern "C" std::size_t KeplerFuzzSeedCount() { return kSeeds.size(); }

extern "C" std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t index) { return kSeeds[index]; }
