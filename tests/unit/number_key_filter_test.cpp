// The key filter of the two number fields and the numeric task's verdicts: the filter on
// its own, then typing into a model of a five-character field with a caret and a selection,
// for "," and for "." as the user's separator, and the verdicts of typed and pasted texts.
#include "quiz/NumberKeyFilter.h"

#include "platform/text/FormatSettings.h"
#include "quiz/NumericAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

char16_t Filtered(const String& text, char16_t key, char16_t separator)
{
    FilterNumberKey(text, key, separator);
    return key;
}

TEST(FilterNumberKey, KeepsSwallowsOrReplacesEachKey)
{
    struct Case {
        const char16_t* text;
        char16_t key;
        char16_t separator;
        char16_t expected;
    };
    const Case cases[] = {
        {u"", u'7', u',', u'7'},    {u"5", u'0', u',', u'0'},    {u"5", kBackspace, u',', kBackspace},
        {u"", kBackspace, u',', kBackspace},
        {u"5", u',', u',', u','},   {u"5", u'.', u',', u','},    {u"", u',', u',', 0},
        {u"", u'.', u',', 0},       {u"5,", u',', u',', 0},      {u",5", u'.', u',', 0},
        {u"0", u'5', u',', 0},      {u"0", u'0', u',', 0},       {u"0", u',', u',', u','},
        {u"0", u'.', u',', u','},   {u"0", kBackspace, u',', kBackspace},
        {u"00", u'5', u',', u'5'},  {u"0,", u'5', u',', u'5'},   {u" 0", u'5', u',', u'5'},
        {u"5", u' ', u',', 0},      {u"5", u'+', u',', 0},       {u"5", u'-', u',', 0},
        {u"5", u'a', u',', 0},      {u"5", u'E', u',', 0},       {u"5", u'б', u',', 0},
        {u"5", 13, u',', 0},        {u"5", 3, u',', 0},          {u"5", 22, u',', 0},
        {u"5", 24, u',', 0},        {u"5", 26, u',', 0},         {u"5", 27, u',', 0},
        {u"5", u'\uFF15', u',', 0}, {u"5", u'\u0665', u',', 0},
        // The user's separator takes the comma's place in every step.
        {u"5", u'.', u'.', u'.'},   {u"5", u',', u'.', u'.'},    {u"", u'.', u'.', 0},
        {u"5.", u'.', u'.', 0},     {u"0", u'.', u'.', u'.'},    {u"0", u'5', u'.', 0},
        {u"0", kBackspace, u'.', kBackspace},                     {u"5", u'7', u'.', u'7'},
        // A pasted comma is no separator under "." and does not block one.
        {u"1,2", u'.', u'.', u'.'},
        {u"5", u',', u'\u066B', u'\u066B'}, {u"5\u066B", u'.', u'\u066B', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " key " + std::to_string(int(c.key)) + " separator " +
                     ToUtf8(String(1, c.separator)));
        EXPECT_EQ(int(Filtered(c.text, c.key, c.separator)), int(c.expected));
    }
}

// The filter as first written, steps 2 to 4 comparing with the comma itself.
char16_t FilteredWithLiteralComma(const String& text, char16_t key, char16_t separator)
{
    if (key == u'.' || key == u',') key = separator;
    if (text == u"0" && key != kBackspace && key != u',') key = 0;
    if (key != kBackspace && key != u',' && !(key >= u'0' && key <= u'9')) key = 0;
    if (key == u',' && (text.empty() || text.find(u',') != String::npos)) key = 0;
    return key;
}

TEST(FilterNumberKey, WithTheCommaAsSeparatorBehavesExactlyAsFirstWritten)
{
    const char16_t* texts[] = {u"", u"0", u"5", u"0,", u",", u"5,3", u"12345", u"00",
                               u"a", u"0.8", u".", u" 0", u"0 ", u"\u066B"};
    for (const char16_t* text : texts)
        for (unsigned key = 0; key <= 0xFFFF; ++key) {
            const auto k = static_cast<char16_t>(key);
            ASSERT_EQ(int(Filtered(text, k, u',')), int(FilteredWithLiteralComma(text, k, u',')))
                << ToUtf8(text) << " key " << key;
        }
}

// Tests that use the user's separator set it and leave it as they found it.
class UsersSeparator : public ::testing::Test {
protected:
    void SetUp() override { saved_ = FormatSettings; }
    void TearDown() override { FormatSettings = saved_; }

private:
    TFormatSettings saved_;
};

TEST_F(UsersSeparator, TheFilterWithoutASeparatorUsesTheUsers)
{
    for (char16_t separator : {u',', u'.'}) {
        FormatSettings.DecimalSeparator = separator;
        char16_t key = u'.';
        FilterNumberKey(u"0", key);
        EXPECT_EQ(int(key), int(separator));
    }
}

// ---- Typing into a field ------------------------------------------------------------------

// A number field as the filter meets it: MaxLength 5, a caret and a selection. The filter
// sees each typed character with the text from before it; an accepted character replaces
// the selection at the caret unless the text would grow past five characters; Backspace
// deletes the selection or the character before the caret.
//
// Scripts are typed characters, with four editing keys: Home, Left, Shift+Left (grows the
// selection by one to the left) and select all.
constexpr char16_t kHome = u'⌂', kLeft = u'←', kShiftLeft = u'⇤', kSelectAll = u'▣';

class NumberField {
public:
    explicit NumberField(char16_t separator) : separator_(separator) {}

    void Play(StringView script)
    {
        for (char16_t c : script) {
            if (c == kHome) {
                Collapse(0);
            } else if (c == kLeft) {
                // Left ends a selection at its start, else moves the caret by one.
                const std::size_t start = std::min(caret_, anchor_);
                Collapse(caret_ == anchor_ && start > 0 ? start - 1 : start);
            } else if (c == kShiftLeft) {
                if (caret_ > 0) --caret_;
            } else if (c == kSelectAll) {
                anchor_ = 0;
                caret_ = text_.size();
            } else {
                Type(c);
            }
        }
    }

    const String& Text() const { return text_; }

private:
    void Type(char16_t key)
    {
        FilterNumberKey(text_, key, separator_);
        if (key == 0) return;
        const std::size_t start = std::min(caret_, anchor_);
        std::size_t length = std::max(caret_, anchor_) - start;
        if (key == kBackspace) {
            if (length == 0 && start == 0) return;
            const std::size_t from = length == 0 ? start - 1 : start;
            text_.erase(from, std::max<std::size_t>(length, 1));
            Collapse(from);
            return;
        }
        if (text_.size() - length + 1 > kMaxLength) return;
        text_.replace(start, length, 1, key);
        Collapse(start + 1);
    }

    void Collapse(std::size_t at) { caret_ = anchor_ = at; }

    static constexpr std::size_t kMaxLength = 5;
    char16_t separator_;
    String text_;
    std::size_t caret_ = 0, anchor_ = 0;
};

enum class Verdict { Right, Wrong, Error };

const char* Name(Verdict v) { return v == Verdict::Right ? "right" : v == Verdict::Wrong ? "wrong" : "error"; }

// What a check button shows for the text: a lime frame, a red one, or the conversion error.
Verdict VerdictOf(const String& text, long double rightValue)
{
    try {
        return IsRightAnswer(text, rightValue) ? Verdict::Right : Verdict::Wrong;
    } catch (const EConvertError&) {
        return Verdict::Error;
    }
}

struct Typed {
    const char16_t* script;
    const char16_t* text;
    Verdict e;  // checked against 0.8
    Verdict a;  // checked against 5
};

void ExpectTyping(char16_t separator, const Typed& c)
{
    SCOPED_TRACE("typed " + ToUtf8(c.script));
    FormatSettings.DecimalSeparator = separator;
    NumberField field(separator);
    field.Play(c.script);
    EXPECT_EQ(field.Text(), c.text) << ToUtf8(field.Text());
    EXPECT_STREQ(Name(VerdictOf(field.Text(), 0.8L)), Name(c.e));
    EXPECT_STREQ(Name(VerdictOf(field.Text(), 5)), Name(c.a));
}

constexpr Verdict R = Verdict::Right, W = Verdict::Wrong, X = Verdict::Error;

TEST_F(UsersSeparator, TypingWithTheComma)
{
    const Typed cases[] = {
        {u"0,8", u"0,8", R, W},      {u"0,80", u"0,80", R, W},     {u"0,800", u"0,800", R, W},
        {u"8⌂,", u",8", R, W},       {u"0,81", u"0,81", W, W},     {u"0,", u"0,", W, W},
        {u"8", u"8", W, W},          {u"0", u"0", W, W},
        {u"5", u"5", W, R},          {u"5,", u"5,", W, R},         {u"5,0", u"5,0", W, R},
        {u"5,000", u"5,000", W, R},  {u"5⌂0", u"05", W, R},        {u"5,1", u"5,1", W, W},
        {u"50", u"50", W, W},        {u"0,5", u"0,5", W, W},
        {u"05", u"0", W, W},         {u"0,8", u"0,8", R, W},
        {u",", u"", X, X},           {u"0,8,", u"0,8", R, W},      {u"5,⇤,", u"5,", W, R},
        {u"5,3▣,", u"5,3", W, W},    {u".", u"", X, X},            {u"0.8", u"0,8", R, W},
        {u"0▣1", u"0", W, W},        {u"0▣,", u",", W, W},         {u"123456", u"12345", W, W},
        {u"12345▣9", u"9", W, W},    {u"5,←\b", u",", W, W},       {u"0\b5", u"5", W, R},
        {u"5\x16\x03\x18\x1A\r +-aEб", u"5", W, R},
        {u"", u"", X, X},
    };
    for (const auto& c : cases) ExpectTyping(u',', c);
}

TEST_F(UsersSeparator, TypingWithTheFullStop)
{
    const Typed cases[] = {
        {u"0.8", u"0.8", R, W},  {u"0,8", u"0.8", R, W},  {u"8⌂.", u".8", R, W},
        {u".", u"", X, X},       {u",", u"", X, X},       {u"0.8.", u"0.8", R, W},
        {u"5", u"5", W, R},      {u"5.0", u"5.0", W, R},  {u"05", u"0", W, W},
        {u"0▣.", u".", W, W},    {u"5.←\b", u".", W, W},
    };
    for (const auto& c : cases) ExpectTyping(u'.', c);
}

// ---- Pasted texts -------------------------------------------------------------------------

TEST_F(UsersSeparator, PastedTextsAreJudgedUnfiltered)
{
    struct Pasted {
        char16_t separator;
        const char16_t* text;
        Verdict e, a;
    };
    const Pasted cases[] = {
        {u',', u" 0,8 ", R, W}, {u',', u"abc", X, X},   {u',', u"", X, X},    {u',', u",", W, W},
        {u',', u"5,", W, R},    {u',', u"05", W, R},    {u',', u"0,81", W, W}, {u',', u"0.8", X, X},
        {u',', u"8E-1", R, W},  {u',', u"+0,8", R, W},  {u',', u"-0,8", W, W}, {u',', u",5E1", W, R},
        {u',', u" 5 ", W, R},   {u',', u"-5", W, W},    {u',', u"%s", X, X},   {u',', u"0,8x", X, X},
        {u'.', u"0.8", R, W},   {u'.', u"0,8", X, X},   {u'.', u" 5. ", W, R}, {u'.', u"5", W, R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pasted '" + ToUtf8(c.text) + "' separator " + ToUtf8(String(1, c.separator)));
        FormatSettings.DecimalSeparator = c.separator;
        EXPECT_STREQ(Name(VerdictOf(c.text, 0.8L)), Name(c.e));
        EXPECT_STREQ(Name(VerdictOf(c.text, 5)), Name(c.a));
    }
}

TEST_F(UsersSeparator, TheCheckOfAnEmptyOrNonNumericFieldRaisesTheMessage)
{
    FormatSettings.DecimalSeparator = u',';
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"", u"'' is not a valid floating point value"},
        {u"abc", u"'abc' is not a valid floating point value"},
    };
    for (const auto& [text, message] : cases) {
        try {
            IsRightAnswer(text, 0.8L);
            ADD_FAILURE() << "no error for '" << ToUtf8(text) << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
}

} // namespace
