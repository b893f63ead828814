// Fuzzes the pieces a screen reader reads a text by: any text of digits, letters,
// blanks, punctuation, line feeds, surrogate pairs (whole or broken) and combining marks,
// any lines as drawn, and queries at any offset for any boundary kind. Every query
// returns; its piece is a part of the text that holds the offset, its neighbours touch
// it, the pieces walked from the start tile the whole text, and no character piece
// splits a surrogate pair.
#include "platform/accessibility/TextPieces.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr char16_t kAlphabet[] = {
    u'0', u'8', u',', u'.', u' ', u' ', u'a', u'е', u'я', u'\n', u'\r', u'\t', u'!', u'?', u'-',
    u'\u0301', u'\u0308', u'\xD83D', u'\xDE00', u'\xDC00', u'\u00A0', u'\u2028', u'\u2029', u'\u200B',
};
constexpr std::size_t kAlphabetSize = sizeof(kAlphabet) / sizeof(kAlphabet[0]);
constexpr QAccessible::TextBoundaryType kTypes[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
};

void Check(bool condition)
{
    if (!condition) std::abort();
}

struct Answer {
    QString text;
    int start = -7, end = -7;
};

using Query = QString (TextPieces::*)(int, QAccessible::TextBoundaryType, int*, int*) const;

Answer Ask(const TextPieces& pieces, Query query, int offset, QAccessible::TextBoundaryType type, const QString& text)
{
    Answer a;
    a.text = (pieces.*query)(offset, type, &a.start, &a.end);
    const int length = static_cast<int>(text.size());
    if (offset < -1 || offset > length) {
        Check(a.text.isEmpty() && a.start == -1 && a.end == -1);
        return a;
    }
    Check(0 <= a.start && a.start <= a.end && a.end <= length);
    Check(a.text == text.mid(a.start, a.end - a.start));
    return a;
}

bool SplitsPair(const QString& text, int at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

void CheckOffset(const TextPieces& pieces, const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const Answer at = Ask(pieces, &TextPieces::At, offset, type, text);
    const Answer before = Ask(pieces, &TextPieces::Before, offset, type, text);
    const Answer after = Ask(pieces, &TextPieces::After, offset, type, text);
    const int length = static_cast<int>(text.size());
    if (offset < -1 || offset > length) return;
    const int place = offset == -1 ? length : offset;
    if (place < length) {
        Check(at.start <= place && place < at.end);
    } else {
        Check(at.end == length);
        Check((type == QAccessible::CharBoundary || length == 0) ? at.start == length : at.start < length);
    }
    Check(before.text.isEmpty() ? before.end <= at.start : before.end == at.start);
    Check(after.text.isEmpty() ? after.start >= at.end : after.start == at.end);
    if (type == QAccessible::CharBoundary) Check(!SplitsPair(text, at.start) && !SplitsPair(text, at.end));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Byte 0: the text's length; then its characters; then the lines' starts (bytes of
    // 0xF0 and more end them); the bytes after that are queries: offset and kind.
    if (size == 0) return 0;
    std::size_t i = 1;
    QString text;
    for (std::size_t n = data[0] % 40; n > 0 && i < size; --n) text += QChar(kAlphabet[data[i++] % kAlphabetSize]);
    std::vector<int> lineStarts;
    while (i < size && data[i] < 0xF0) lineStarts.push_back(static_cast<int>(data[i++]) - 4);
    const TextPieces pieces(text, lineStarts);
    for (++i; i + 1 < size; i += 2)
        CheckOffset(pieces, text, static_cast<int>(data[i] % 48) - 3, kTypes[data[i + 1] % 6]);
    // Walked piece by piece from the start, every kind covers the whole text.
    const int length = static_cast<int>(text.size());
    for (const auto type : kTypes) {
        int start = -1, end = -1, covered = 0;
        for (int steps = 0; covered < length; ++steps) {
            Check(steps <= length);
            pieces.At(covered, type, &start, &end);
            Check(start == covered && end > covered);
            covered = end;
        }
    }
    return 0;
}

static const std::vector<std::vector<std::uint8_t>> kSeeds = {
    {3, 0, 2, 1, 0xF0, 3, 1, 3, 0, 3, 4},                // "0,8": the end, by char and by word
    {5, 6, 4, 7, 4, 8, 0xF0, 8, 1, 8, 4, 2, 2},          // "a е я": words and lines at the end
    {4, 17, 18, 0, 15, 0xF0, 4, 0, 5, 0, 6, 0},          // a surrogate pair, a combining mark
    {6, 6, 9, 7, 9, 8, 12, 4, 6, 0xF0, 9, 4, 9, 3, 2, 5}, // line feeds and lines as drawn
    {0, 0xF0, 3, 0, 3, 1, 3, 5, 2, 4},                   // an empty text
};

std::size_t KeplerFuzzSeedCount() { return kSeeds.size(); }

std::vector<std::uint8_t> KeplerFuzzSeed(std::size_t index) { return kSeeds[index]; }
