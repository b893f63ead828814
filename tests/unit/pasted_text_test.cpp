// What a field keeps of a pasted text: line breaks left out, the rest cut to the room at a
// character boundary.
#include "platform/controls/PastedText.h"

#include <gtest/gtest.h>

TEST(FitPastedText, LeavesOutLineBreaksAndCutsBetweenCharacters)
{
    const struct {
        const char16_t* pasted;
        std::size_t room;
        const char16_t* kept;
    } cases[] = {
        {u"0,8", 5, u"0,8"},
        {u"123456", 5, u"12345"},
        {u"1234\U0001F600", 5, u"1234"},
        {u"123\U0001F600", 5, u"123\U0001F600"},
        {u"\U0001F600\U0001F600\U0001F600", 5, u"\U0001F600\U0001F600"},
        {u"0,80e\u0301", 5, u"0,80"},
        {u"e\u0301\u0308", 2, u""},
        {u"0,8\n", 5, u"0,8"},
        {u"0\r\n,\v8\f\u0085\u2028\u2029", 5, u"0,8"},
        {u"\n\n\n\n\n\n1", 1, u"1"},
        {u" 0,8\t", 5, u" 0,8\t"},
        {u"\xD83D" u"12", 2, u"\xD83D" u"1"},
        {u"abc", 0, u""},
        {u"", 5, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.pasted));
        EXPECT_EQ(FitPastedText(c.pasted, c.room), String(c.kept));
    }
}
