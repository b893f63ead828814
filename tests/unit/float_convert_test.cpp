// The text-to-number conversion: its grammar with either separator, the exact error
// message, the value of every short way of writing the two right answers, correct rounding
// proved against exact decimal arithmetic, and texts too large for any field.
#include "platform/text/FloatConvert.h"
#include "platform/text/FormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Accepted {
    const char16_t* text;
    char16_t separator;
    long double value;
};

TEST(TextToFloat, AcceptsEveryFormOfTheGrammar)
{
    const Accepted cases[] = {
        {u"0", u',', 0.0L},           {u"5", u',', 5.0L},           {u"+5", u',', 5.0L},
        {u"-5", u',', -5.0L},         {u"   5", u',', 5.0L},        {u"5   ", u',', 5.0L},
        {u" -5 ", u',', -5.0L},       {u"0008", u',', 8.0L},        {u"5,", u',', 5.0L},
        {u",8", u',', 0.8L},          {u",", u',', 0.0L},           {u"-,", u',', 0.0L},
        {u"+,", u',', 0.0L},          {u"0,8", u',', 0.8L},         {u"00,80", u',', 0.8L},
        {u"1,25", u',', 1.25L},       {u"5e1", u',', 50.0L},        {u"5E+1", u',', 50.0L},
        {u"8E-1", u',', 0.8L},        {u",8e0", u',', 0.8L},        {u"1,5E1", u',', 15.0L},
        {u"  -1,25E+2  ", u',', -125.0L}, {u"5E007", u',', 5e7L},   {u",E5", u',', 0.0L},
        // The exponent's digits may be missing like every other run of digits: it is 0.
        {u"5E", u',', 5.0L},          {u"5e+", u',', 5.0L},         {u"5E- ", u',', 5.0L},
        {u",e", u',', 0.0L},
        {u"0.8", u'.', 0.8L},         {u".8", u'.', 0.8L},          {u"5.", u'.', 5.0L},
        {u".", u'.', 0.0L},           {u" -1.5e1 ", u'.', -15.0L},
        // Any single unit can be the separator, here the Arabic decimal separator.
        {u"0\u066B8", u'\u066B', 0.8L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        long double value = -999.0L;
        ASSERT_TRUE(TextToFloat(c.text, value, c.separator));
        EXPECT_EQ(value, c.value);
    }
}

TEST(TextToFloat, RefusesEverythingElse)
{
    struct Refused {
        const char16_t* text;
        char16_t separator;
    };
    const Refused cases[] = {
        {u"", u','},       {u" ", u','},       {u"   ", u','},     {u"+", u','},
        {u"-", u','},      {u" - ", u','},     {u"+-5", u','},     {u"--5", u','},
        {u"5-", u','},     {u"5,,", u','},     {u"5,5,", u','},    {u",,", u','},
        {u"0.8", u','},    {u"0,8", u'.'},     {u"5..", u'.'},     {u"5 5", u','},
        {u"5 ,", u','},    {u"- 5", u','},     {u"a", u','},       {u"abc", u','},
        {u"5a", u','},     {u"E5", u','},      {u"e", u','},       {u"+E5", u','},
        {u"5E5E", u','},   {u"5E+-1", u','},   {u"5E1,", u','},    {u"5E 1", u','},
        {u"\t5", u','},    {u"5\n", u','},     {u"\u00A05", u','}, {u"\uFF15", u','},
        {u"\u0665", u','}, {u"0x10", u','},    {u"inf", u','},     {u"nan", u','},
        {u"%s", u','},     {u"%n", u','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        long double value = 42.0L;
        EXPECT_FALSE(TextToFloat(c.text, value, c.separator));
        EXPECT_EQ(value, 42.0L) << "a refused text leaves the value alone";
    }
}

TEST(TextToFloat, TextWithAnEmbeddedNullIsRefused)
{
    long double value = 0;
    EXPECT_FALSE(TextToFloat(String(u"5\0", 2), value, u','));
}

// Keeps the user's separator of the rest of the suite untouched.
class StrToFloatTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = FormatSettings; }
    void TearDown() override { FormatSettings = saved_; }

private:
    TFormatSettings saved_;
};

String MessageOf(const String& text)
{
    try {
        StrToFloat(text);
    } catch (const EConvertError& error) {
        return error.Message();
    }
    ADD_FAILURE() << "no EConvertError for " << ToUtf8(text);
    return {};
}

TEST_F(StrToFloatTest, MessageHoldsTheTextLiterally)
{
    FormatSettings.DecimalSeparator = u',';
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"", u"'' is not a valid floating point value"},
        {u"abc", u"'abc' is not a valid floating point value"},
        {u"%s", u"'%s' is not a valid floating point value"},
        {u"%n", u"'%n' is not a valid floating point value"},
        {u"%d%%", u"'%d%%' is not a valid floating point value"},
        {u" 0,8x", u"' 0,8x' is not a valid floating point value"},
        {u"'", u"''' is not a valid floating point value"},
        {u"абв", u"'абв' is not a valid floating point value"},
        {u"0.8", u"'0.8' is not a valid floating point value"},
        {u"1E5000", u"'1E5000' is not a valid floating point value"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        EXPECT_EQ(MessageOf(text), message);
    }
}

TEST_F(StrToFloatTest, UsesTheUsersSeparator)
{
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(StrToFloat(u"0,8"), 0.8L);
    EXPECT_THROW(StrToFloat(u"0.8"), EConvertError);
    FormatSettings.DecimalSeparator = u'.';
    EXPECT_EQ(StrToFloat(u"0.8"), 0.8L);
    EXPECT_THROW(StrToFloat(u"0,8"), EConvertError);
}

// ---- Every text of up to five characters -------------------------------------------------

// The decimal value of an accepted text as digits * 10^power, reduced so the digits end in
// no zero; worked out from the text independently of the conversion.
struct ExactValue {
    std::string digits;  // "" for zero
    long power = 0;
};

ExactValue ExactValueOf(const String& text, char16_t separator)
{
    ExactValue exact;
    std::size_t i = 0;
    long fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size() && text[i] != u'E' && text[i] != u'e'; ++i) {
        if (text[i] == separator) inFraction = true;
        if (text[i] < u'0' || text[i] > u'9') continue;
        exact.digits += static_cast<char>(text[i]);
        if (inFraction) ++fractionDigits;
    }
    long exponent = 0;
    bool negative = false;
    for (++i; i < text.size(); ++i) {
        if (text[i] == u'-') negative = true;
        if (text[i] >= u'0' && text[i] <= u'9') exponent = exponent * 10 + (text[i] - u'0');
    }
    exact.power = (negative ? -exponent : exponent) - fractionDigits;
    exact.digits.erase(0, std::min(exact.digits.find_first_not_of('0'), exact.digits.size()));
    while (!exact.digits.empty() && exact.digits.back() == '0') {
        exact.digits.pop_back();
        ++exact.power;
    }
    return exact;
}

void ForEveryShortText(const String& alphabet, std::size_t maxLength, const auto& visit)
{
    String text;
    auto extend = [&](auto& self) -> void {
        visit(text);
        if (text.size() == maxLength) return;
        for (char16_t c : alphabet) {
            text.push_back(c);
            self(self);
            text.pop_back();
        }
    };
    extend(extend);
}

// The right answers' verdict is an exact decimal comparison: a text of field length gives
// 0.8L or 5.0L exactly when its decimal value is 0.8 or 5, in every way it can be written.
TEST(TextToFloat, ShortTextsGiveTheRightAnswersExactlyWhenTheirDecimalIs)
{
    for (char16_t separator : {u',', u'.'}) {
        SCOPED_TRACE(separator == u',' ? "separator ," : "separator .");
        const String alphabet = String(u"01589 +-Ee") + separator;
        int eights = 0, fives = 0;
        ForEveryShortText(alphabet, 5, [&](const String& text) {
            long double value = 0;
            if (!TextToFloat(text, value, separator)) return;
            const ExactValue exact = ExactValueOf(text, separator);
            const bool isEight = exact.digits == "8" && exact.power == -1;
            const bool isFive = exact.digits == "5" && exact.power == 0;
            const bool positive = text.find(u'-') == String::npos || text.find(u'-') > text.find_first_of(u"Ee");
            eights += isEight && positive;
            fives += isFive && positive;
            EXPECT_EQ(value == 0.8L, isEight && positive) << ToUtf8(text);
            EXPECT_EQ(value == 5.0L, isFive && positive) << ToUtf8(text);
        });
        // A few of the ways: "0,8", ",8", "0,80", "8E-1", ",08E1", "+,8", " 5,0 ", "50E-1"...
        // Guards the enumeration itself: there are well over a hundred ways of each.
        EXPECT_GT(eights, 100);
        EXPECT_GT(fives, 100);
    }
}


// ---- Correct rounding, proved with exact decimal arithmetic ------------------------------

// 128 bits hold the sum of two 64-bit mantissas shifted by one.
__extension__ typedef unsigned __int128 Wide;

// A non-negative decimal digits * 10^power, digits most significant first.
struct Decimal {
    std::string digits;
    long power = 0;
};

// The exact decimal of m * 2^e2: multiplies by 2, or by 5 and shifts the point, |e2| times.
Decimal ExactDecimal(Wide m, long e2)
{
    std::vector<int> little;  // digits, least significant first
    for (; m != 0; m /= 10) little.push_back(static_cast<int>(m % 10));
    const int factor = e2 >= 0 ? 2 : 5;
    for (long k = 0; k < std::labs(e2); ++k) {
        int carry = 0;
        for (int& d : little) {
            const int product = d * factor + carry;
            d = product % 10;
            carry = product / 10;
        }
        for (; carry != 0; carry /= 10) little.push_back(carry % 10);
    }
    Decimal exact{{}, e2 >= 0 ? 0 : e2};
    for (auto d = little.rbegin(); d != little.rend(); ++d) exact.digits += static_cast<char>('0' + *d);
    return exact;
}

// -1, 0 or 1 as a < b, a == b, a > b.
int Compare(Decimal a, Decimal b)
{
    for (Decimal* d : {&a, &b}) {
        d->digits.erase(0, std::min(d->digits.find_first_not_of('0'), d->digits.size()));
        while (!d->digits.empty() && d->digits.back() == '0') {
            d->digits.pop_back();
            ++d->power;
        }
    }
    if (a.digits.empty() || b.digits.empty()) return int(!a.digits.empty()) - int(!b.digits.empty());
    const long magnitudeA = static_cast<long>(a.digits.size()) + a.power;
    const long magnitudeB = static_cast<long>(b.digits.size()) + b.power;
    if (magnitudeA != magnitudeB) return magnitudeA < magnitudeB ? -1 : 1;
    const int order = a.digits.compare(b.digits);  // same magnitude: digit order decides
    return (order > 0) - (order < 0);
}

// A positive finite long double as mantissa * 2^exponent with a 64-bit mantissa.
std::pair<std::uint64_t, long> Split(long double v)
{
    int exponent = 0;
    const long double fraction = std::frexp(v, &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64L};
}

// The exact point halfway between two adjacent positive long doubles.
Decimal Midpoint(long double a, long double b)
{
    const auto [ma, ea] = Split(a);
    const auto [mb, eb] = Split(b);
    const long e = std::min(ea, eb);
    const Wide sum = (static_cast<Wide>(ma) << (ea - e)) +
                     (static_cast<Wide>(mb) << (eb - e));
    return ExactDecimal(sum, e - 1);
}

// v is the correctly rounded value of the positive decimal d: d lies between the midpoints
// to v's neighbours, and on a midpoint only if v's mantissa is even.
::testing::AssertionResult IsNearest(const Decimal& d, long double v)
{
    const long double below = std::nextafter(v, 0.0L);
    const long double above = std::nextafter(v, HUGE_VALL);
    const int low = Compare(d, Midpoint(below, v));
    const int high = Compare(d, Midpoint(v, above));
    const bool even = Split(v).first % 2 == 0;
    if (low < 0 || high > 0 || ((low == 0 || high == 0) && !even))
        return ::testing::AssertionFailure() << "not the nearest long double";
    return ::testing::AssertionSuccess();
}

Decimal DecimalOf(const std::string& integer, const std::string& fraction, long exponent)
{
    return {integer + fraction, exponent - static_cast<long>(fraction.size())};
}

TEST(TextToFloat, RoundsHalfwayCasesToNearestEven)
{
    // 1 + 2^-64 lies exactly halfway between 1 and the next long double, 1 + 2^-63.
    const std::string half = "0000000000000000000542101086242752217003726400434970855712890625";
    struct Case {
        std::string fraction;
        long double expected;
    };
    const Case cases[] = {
        {half, 1.0L},                                    // tie: the even mantissa
        {half + "000000000000000000001", 1.0L + 0x1p-63L},  // just above: up
        {half.substr(0, half.size() - 1) + "4999999999", 1.0L},  // just below: down
    };
    for (const auto& c : cases) {
        long double value = 0;
        ASSERT_TRUE(TextToFloat(FromUtf8("1," + c.fraction), value, u','));
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(IsNearest(DecimalOf("1", c.fraction, 0), value));
    }
    // The tie above 1 + 2^-63 goes up to the even neighbour 1 + 2^-62.
    long double value = 0;
    ASSERT_TRUE(TextToFloat(u"1,0000000000000000001626303258728256651011179201304912567138671875", value, u','));
    EXPECT_EQ(value, 1.0L + 0x1p-62L);
}

TEST(TextToFloat, EveryValueIsTheNearestLongDouble)
{
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    auto next = [&state](std::uint64_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state % bound;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string integer, fraction;
        const std::uint64_t intLength = next(25), fracLength = next(30);
        for (std::uint64_t k = 0; k < intLength; ++k) integer += static_cast<char>('0' + next(10));
        for (std::uint64_t k = 0; k < fracLength; ++k) fraction += static_cast<char>('0' + next(10));
        if (integer.empty()) integer = "1";
        const long exponent = static_cast<long>(next(61)) - 30;
        const std::string text = integer + "," + fraction + "E" + std::to_string(exponent);
        long double value = 0;
        ASSERT_TRUE(TextToFloat(FromUtf8(text), value, u',')) << text;
        const Decimal exact = DecimalOf(integer, fraction, exponent);
        if (Compare(exact, {}) == 0) {
            EXPECT_EQ(value, 0.0L) << text;
            continue;
        }
        EXPECT_TRUE(IsNearest(exact, value)) << text;
    }
}

TEST(TextToFloat, TheNearestLongDoubleCheckCatchesAnUlpOff)
{
    // Guards the proof above: a neighbour of the right value must fail it.
    const Decimal eightTenths{"8", -1};
    EXPECT_TRUE(IsNearest(eightTenths, 0.8L));
    EXPECT_FALSE(IsNearest(eightTenths, std::nextafter(0.8L, 1.0L)));
    EXPECT_FALSE(IsNearest(eightTenths, std::nextafter(0.8L, 0.0L)));
    EXPECT_NE(0.8L, static_cast<long double>(0.8));  // the double 0.8 is a different value
}

// ---- Range and length --------------------------------------------------------------------

TEST(TextToFloat, TooLargeIsRefusedAndTooSmallGoesToZero)
{
    const std::pair<const char16_t*, bool> cases[] = {
        {u"1E4932", true},  {u"1,1E4932", true},  {u"1,2E4932", false}, {u"-1E5000", false},
        {u"1E-4950", true}, {u"1E-5000", true},   {u"0E99999", true},
    };
    for (const auto& [text, accepted] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        long double value = -1;
        EXPECT_EQ(TextToFloat(text, value, u','), accepted);
        if (accepted) {
            EXPECT_TRUE(std::isfinite(value));
        }
    }
    long double tiny = -1;
    ASSERT_TRUE(TextToFloat(u"1E-4950", tiny, u','));
    EXPECT_GT(tiny, 0.0L);  // a subnormal, not flushed
    ASSERT_TRUE(TextToFloat(u"1E-5000", tiny, u','));
    EXPECT_EQ(tiny, 0.0L);
}

TEST(TextToFloat, HugeDigitRunsAreExact)
{
    const std::size_t n = 1'000'000;
    const std::string zeros(n, '0');
    const std::pair<std::string, long double> accepted[] = {
        {"0," + zeros + "1E" + std::to_string(n + 1), 1.0L},  // leading zeros meet the exponent
        {"1" + zeros + "E-" + std::to_string(n), 1.0L},
        {"1E" + zeros + "5", 1e5L},
        {"0E" + std::string(n, '9'), 0.0L},
        {"1E-" + std::string(n, '9'), 0.0L},
        {zeros + "5," + zeros, 5.0L},
        {std::string(n, ' ') + "5" + std::string(n, ' '), 5.0L},
    };
    for (const auto& [text, expected] : accepted) {
        long double value = -1;
        ASSERT_TRUE(TextToFloat(FromUtf8(text), value, u',')) << text.substr(0, 20);
        EXPECT_EQ(value, expected) << text.substr(0, 20);
    }
    long double value = 0;
    EXPECT_FALSE(TextToFloat(FromUtf8("1E" + std::string(n, '9')), value, u','));
    EXPECT_FALSE(TextToFloat(FromUtf8("1" + zeros), value, u','));
    EXPECT_FALSE(TextToFloat(FromUtf8(zeros + ",,"), value, u','));
}

} // namespace
