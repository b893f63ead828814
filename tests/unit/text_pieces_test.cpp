// The pieces a screen reader reads a text by: at, before and after an offset, for every
// boundary kind, at the start, inside and at the end of a text, and outside it.
#include "platform/accessibility/TextPieces.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Piece {
    QString text;
    int start, end;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p)
{
    return out << '"' << p.text.toStdString() << "\" [" << p.start << ", " << p.end << ')';
}

using Query = QString (TextPieces::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

Piece Ask(const TextPieces& pieces, Query query, int offset, QAccessible::TextBoundaryType type)
{
    Piece p{{}, -7, -7};
    p.text = (pieces.*query)(offset, type, &p.start, &p.end);
    return p;
}

constexpr auto kChar = QAccessible::CharBoundary, kWord = QAccessible::WordBoundary,
               kSentence = QAccessible::SentenceBoundary, kParagraph = QAccessible::ParagraphBoundary,
               kLine = QAccessible::LineBoundary, kWhole = QAccessible::NoBoundary;

TEST(TextPieces, AtBeforeAndAfterEachOffset)
{
    struct Case {
        const char16_t* text;
        std::vector<int> lineStarts;
        QAccessible::TextBoundaryType type;
        int offset;
        Piece at, before, after;
    };
    const QString q = QStringLiteral("0,8");
    const QString words = QStringLiteral("сумма расстояний");
    const Case cases[] = {
        // The end of a field: no character there, the last word, line and whole text.
        {u"0,8", {}, kChar, 3, {"", 3, 3}, {"8", 2, 3}, {"", 3, 3}},
        {u"0,8", {}, kChar, 0, {"0", 0, 1}, {"", 0, 0}, {",", 1, 2}},
        {u"0,8", {}, kWord, 3, {q, 0, 3}, {"", 0, 0}, {"", 3, 3}},
        {u"0,8", {}, kWord, 1, {q, 0, 3}, {"", 0, 0}, {"", 3, 3}},
        {u"0,8", {}, kSentence, 3, {q, 0, 3}, {"", 0, 0}, {"", 3, 3}},
        {u"0,8", {}, kLine, 3, {q, 0, 3}, {"", 0, 0}, {"", 3, 3}},
        {u"0,8", {}, kParagraph, 0, {q, 0, 3}, {"", 0, 0}, {"", 3, 3}},
        {u"0,8", {}, kWhole, 1, {q, 0, 3}, {"", 0, 0}, {"", 3, 3}},
        {u"0,8", {}, kWord, -1, {q, 0, 3}, {"", 0, 0}, {"", 3, 3}},
        // Words and the blank between them.
        {u"сумма расстояний", {}, kWord, 16, {"расстояний", 6, 16}, {" ", 5, 6}, {"", 16, 16}},
        {u"сумма расстояний", {}, kWord, 5, {" ", 5, 6}, {"сумма", 0, 5}, {"расстояний", 6, 16}},
        {u"сумма расстояний", {}, kWord, 0, {"сумма", 0, 5}, {"", 0, 0}, {" ", 5, 6}},
        {u"сумма расстояний", {}, kWhole, 16, {words, 0, 16}, {"", 0, 0}, {"", 16, 16}},
        // Lines as drawn, and lines and paragraphs at line feeds.
        {u"ab cd ef", {0, 3, 6}, kLine, 8, {"ef", 6, 8}, {"cd ", 3, 6}, {"", 8, 8}},
        {u"ab cd ef", {0, 3, 6}, kLine, 4, {"cd ", 3, 6}, {"ab ", 0, 3}, {"ef", 6, 8}},
        {u"ab cd ef", {0, 3, 6}, kParagraph, 4, {"ab cd ef", 0, 8}, {"", 0, 0}, {"", 8, 8}},
        {u"a\nb", {}, kLine, 1, {"a\n", 0, 2}, {"", 0, 0}, {"b", 2, 3}},
        {u"a\nb", {}, kParagraph, 3, {"b", 2, 3}, {"a\n", 0, 2}, {"", 3, 3}},
        // Sentences.
        {u"Да. Нет.", {}, kSentence, 8, {"Нет.", 4, 8}, {"Да. ", 0, 4}, {"", 8, 8}},
        {u"Да. Нет.", {}, kSentence, 2, {"Да. ", 0, 4}, {"", 0, 0}, {"Нет.", 4, 8}},
        // A character is a whole surrogate pair, or a base with its combining mark.
        {u"1\U0001F600", {}, kChar, 2, {QString::fromUtf16(u"\U0001F600"), 1, 3}, {"1", 0, 1}, {"", 3, 3}},
        {u"1\U0001F600", {}, kChar, 3, {"", 3, 3}, {QString::fromUtf16(u"\U0001F600"), 1, 3}, {"", 3, 3}},
        {u"е\u0301", {}, kChar, 1, {QString::fromUtf16(u"е\u0301"), 0, 2}, {"", 0, 0}, {"", 2, 2}},
        // An empty text, and offsets outside the text.
        {u"", {}, kLine, 0, {"", 0, 0}, {"", 0, 0}, {"", 0, 0}},
        {u"", {}, kChar, 0, {"", 0, 0}, {"", 0, 0}, {"", 0, 0}},
        {u"0,8", {}, kWord, 4, {"", -1, -1}, {"", -1, -1}, {"", -1, -1}},
        {u"0,8", {}, kChar, -2, {"", -1, -1}, {"", -1, -1}, {"", -1, -1}},
        {u"", {}, kWord, 1, {"", -1, -1}, {"", -1, -1}, {"", -1, -1}},
    };
    for (const Case& c : cases) {
        const TextPieces pieces(QString::fromUtf16(c.text), c.lineStarts);
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " type " + std::to_string(c.type) + " at " +
                     std::to_string(c.offset));
        EXPECT_EQ(Ask(pieces, &TextPieces::At, c.offset, c.type), c.at);
        EXPECT_EQ(Ask(pieces, &TextPieces::Before, c.offset, c.type), c.before);
        EXPECT_EQ(Ask(pieces, &TextPieces::After, c.offset, c.type), c.after);
    }
}

} // namespace
