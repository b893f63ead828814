// Fuzzes typing into a number field: any sequence of keys, caret moves and selections.
// Whatever is typed, the field holds at most five digits and separators with one separator
// at most, and its check either converts or, for an empty field only, raises.
#include "platform/text/FloatConvert.h"
#include "quiz/NumberKeyFilter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr char16_t kSeparators[] = {u',', u'.', u'\u066B'};
// Keys worth pressing: digits, both separator keys, Backspace, shortcuts, junk.
constexpr char16_t kKeys[] = u"0123456789,.,.\b\b+- aEe\x16\x03\x18\x1A\r\x1B\u0431\u066B";
constexpr std::size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]) - 1;

void Check(bool condition)
{
    if (!condition) std::abort();
}

// A five-character field with a caret and a selection from anchor to caret.
struct Field {
    String text;
    std::size_t caret = 0, anchor = 0;

    void Type(char16_t key, char16_t separator)
    {
        FilterNumberKey(text, key, separator);
        Check(key == 0 || key == kBackspace || key == separator || (key >= u'0' && key <= u'9'));
        if (key == 0) return;
        const std::size_t start = std::min(caret, anchor);
        const std::size_t length = std::max(caret, anchor) - start;
        std::size_t at = start;
        if (key == kBackspace) {
            if (length == 0 && start > 0) --at;
            text.erase(at, length == 0 ? start - at : length);
        } else if (text.size() - length < 5) {
            text.replace(start, length, 1, key);
            ++at;
        }
        caret = anchor = at;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char16_t separator = kSeparators[data[0] % 3];
    Field field;
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 0xC0) {
            field.Type(kKeys[b % kKeyCount], separator);
        } else {
            // Caret moves: the low bits give the place, bit 4 keeps the anchor (a selection).
            field.caret = std::min<std::size_t>(b & 7u, field.text.size());
            if (!(b & 0x10)) field.anchor = field.caret;
        }
        const String& text = field.text;
        Check(text.size() <= 5);
        Check(std::all_of(text.begin(), text.end(),
                          [&](char16_t c) { return c == separator || (c >= u'0' && c <= u'9'); }));
        Check(std::count(text.begin(), text.end(), separator) <= 1);
        long double value = 0;
        Check(TextToFloat(text, value, separator) != text.empty());
    }
    return 0;
}

static const std::vector<std::vector<std::uint8_t>> kSeeds = {
    {0, 0, 10, 8},             // 0,8
    {0, 8, 0xC0, 10},          // 8, caret home, ","
    {0, 5, 0xC0, 0},           // 5, caret home, 0
    {0, 5, 10, 0xC1, 14},      // 5, ",", caret between, Backspace
    {0, 0, 0xD1, 5},           // 0 selected, then 5
    {1, 0, 11, 8},             // "." separator: 0.8
    {0, 1, 2, 3, 4, 5, 6},     // a sixth character
};

extern "C" std::size_t KeplerFuzzSeedCount() { return kSeeds.size(); }

extern "C" std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t index) { return kSeeds[index]; }
