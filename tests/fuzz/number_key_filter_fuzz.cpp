// Fuzzes a number field: any sequence of typed keys, caret moves, selections and pastes.
// Typed keys go through the key filter: until the first paste the field holds at most
// five digits and separators with one separator at most, and its check either converts
// or, for an empty field only, raises. A paste (the context menu's) bypasses the filter,
// so from then on the field may hold anything of five characters at most, and its check
// either converts or puts up the error box that shows exactly the field's text.
#include "platform/controls/PastedText.h"
#include "platform/forms/Application.h"
#include "platform/text/FloatConvert.h"
#include "platform/text/FormatSettings.h"
#include "quiz/NumberKeyFilter.h"
#include "quiz/NumericAnswer.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

constexpr char16_t kSeparators[] = {u',', u'.', u'\u066B'};
// Keys worth pressing: digits, both separator keys, Backspace, shortcuts, junk.
constexpr char16_t kKeys[] = u"0123456789,.,.\b\b+- aEe\x16\x03\x18\x1A\r\x1B\u0431\u066B";
constexpr std::size_t kKeyCount = sizeof(kKeys) / sizeof(kKeys[0]) - 1;
// What a pasted text is made of: the field's own characters and what else a clipboard
// holds, the Arabic decimal separator, other digits, spaces, control characters and
// halves of surrogate pairs among them.
constexpr char16_t kPasted[] = {
    u'0', u'1', u'5', u'8', u'9', u',', u'.', u'\u066B', u' ', u'E', u'e', u'+', u'-', u'a', u'\u0431',
    u'\u0660', u'\u0668', u'\uFF18', u'\u00A0', u'\t', u'\n', u'\r', u'\0', u'\x7F', u'\xD835', u'\xDFCE',
    u'\xDC00', u'\xD800', u'\u200B', u'\uFEFF', u'\'', u'%',
};
constexpr std::size_t kPastedCount = sizeof(kPasted) / sizeof(kPasted[0]);
constexpr std::size_t kMaxLength = 5;

void Check(bool condition)
{
    if (!condition) std::abort();
}

// A five-character field with a caret and a selection from anchor to caret.
struct Field {
    String text;
    std::size_t caret = 0, anchor = 0;

    std::size_t SelectionStart() const { return std::min(caret, anchor); }
    std::size_t SelectionLength() const { return std::max(caret, anchor) - SelectionStart(); }

    void Type(char16_t key, char16_t separator)
    {
        FilterNumberKey(text, key, separator);
        Check(key == 0 || key == kBackspace || key == separator || (key >= u'0' && key <= u'9'));
        if (key == 0) return;
        const std::size_t start = SelectionStart(), length = SelectionLength();
        std::size_t at = start;
        if (key == kBackspace) {
            if (length == 0 && start > 0) --at;
            text.erase(at, length == 0 ? start - at : length);
        } else if (text.size() - length < kMaxLength) {
            text.replace(start, length, 1, key);
            ++at;
        }
        caret = anchor = at;
    }

    // As the field's own paste: the selection goes, then what fits of the text.
    void Paste(const String& pasted)
    {
        if (pasted.empty() && SelectionLength() == 0) return;
        const std::size_t start = SelectionStart();
        text.erase(start, SelectionLength());
        const String fitting = FitPastedText(pasted, kMaxLength - text.size());
        text.insert(start, fitting);
        caret = anchor = start + fitting.size();
    }
};

// The application's default exception display, with the box replaced by a record of
// the texts it would show.
std::vector<String>& ShownErrors()
{
    static std::vector<String> shown;
    static int argc = 1;
    static char name[] = "number_key_filter_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication core(argc, argv);
    if (!Application) {
        Application = new TApplication();
        Application->SetMessageBoxForTesting([](const String& text, const String&) { shown.push_back(text); });
    }
    return shown;
}

// "проверить" of the field: the verdict, or the error shown by the default display.
void CheckPastedField(const String& text, char16_t separator)
{
    std::vector<String>& shown = ShownErrors();
    shown.clear();
    FormatSettings.DecimalSeparator = separator;
    long double value = 0;
    const bool converts = TextToFloat(text, value, separator);
    try {
        IsRightAnswer(text, 0.8L);
        Check(converts);
    } catch (...) {
        Application->HandleException(std::current_exception());
        Check(!converts);
        Check(shown.size() == 1 && shown[0] == u"'" + text + u"' is not a valid floating point value.");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const char16_t separator = kSeparators[data[0] % 3];
    Field field;
    bool pasted = false;
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 0xC0) {
            field.Type(kKeys[b % kKeyCount], separator);
        } else if (b < 0xE0) {
            // Caret moves: the low bits give the place, bit 4 keeps the anchor (a selection).
            field.caret = std::min<std::size_t>(b & 7u, field.text.size());
            if (!(b & 0x10)) field.anchor = field.caret;
        } else {
            // A paste: the low five bits give its length, the bytes after it its characters.
            String clip;
            for (std::size_t n = b & 0x1Fu; n > 0 && i + 1 < size; --n) clip += kPasted[data[++i] % kPastedCount];
            field.Paste(clip);
            pasted = true;
        }
        const String& text = field.text;
        Check(text.size() <= kMaxLength);
        if (pasted) {
            CheckPastedField(text, separator);
            continue;
        }
        Check(std::all_of(text.begin(), text.end(),
                          [&](char16_t c) { return c == separator || (c >= u'0' && c <= u'9'); }));
        Check(std::count(text.begin(), text.end(), separator) <= 1);
        long double value = 0;
        Check(TextToFloat(text, value, separator) != text.empty());
    }
    return 0;
}

static const std::vector<std::vector<std::uint8_t>> kSeeds = {
    {0, 0, 10, 8},                  // 0,8
    {0, 8, 0xC0, 10},               // 8, caret home, ","
    {0, 5, 0xC0, 0},                // 5, caret home, 0
    {0, 5, 10, 0xC1, 14},           // 5, ",", caret between, Backspace
    {0, 0, 0xD1, 5},                // 0 selected, then 5
    {1, 0, 11, 8},                  // "." separator: 0.8
    {0, 1, 2, 3, 4, 5, 6},          // a sixth character
    {0, 0xE3, 13, 0, 5},            // "a05" pasted
    {0, 0xE3, 0, 5, 3},             // "0,8" pasted
    {2, 0xE3, 0, 7, 3},             // "0\u066B8" pasted under the Arabic separator
    {0, 8, 0xE2, 24, 25},           // 8, then a surrogate pair pasted after it
    {0, 0, 10, 0xD0, 0xE1, 26},     // 0, ",", all selected, a lone low surrogate pasted over
    {0, 0xE7, 1, 2, 3, 4, 1, 2, 3}, // seven characters pasted, five kept
    {0, 0xE2, 0, 19, 0xC1, 9},      // "0" and a tab pasted, then 9 typed between them
};

std::size_t KeplerFuzzSeedCount() { return kSeeds.size(); }

std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t index) { return kSeeds[index]; }
