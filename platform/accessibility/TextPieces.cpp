/*
 * Cuts a text into pieces and tells which piece lies at, before or after an offset. Each query
 * builds the sorted list of cut positions for the wanted kind, PieceAt picks the two cuts around
 * the offset, and Give writes the range and copies the characters out. The cuts are computed anew
 * for each query, and no query changes the object. The text interface at the end asks Pieces() for
 * the current text on each call and passes the question on.
 */
#include "platform/accessibility/TextPieces.h"

#include <algorithm>

#include <QTextBoundaryFinder>

TextPieces::TextPieces(QString text, std::vector<int> lineStarts) : text_(std::move(text)), lineStarts_(std::move(lineStarts)) {}

namespace {

int Length(const QString& text) { return static_cast<int>(text.size()); }

// The boundaries a finder reports, in order. Words count only where a word begins or
// ends (not between two marks of punctuation); the walk stops at the end of the text or
// wherever the finder fails to move forward.
void AddFinderBoundaries(const QString& text, QTextBoundaryFinder::BoundaryType type, std::vector<int>& out)
{
    // The finder starts at 0, so the first boundary it reports lies after 0; Boundaries adds 0 and
    // the length itself. At the end the finder returns -1, which fails the test against last and
    // ends the loop.
    QTextBoundaryFinder finder(type, text);
    const auto itemEdges = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    int last = 0;
    for (qsizetype at = finder.toNextBoundary(); at > last && at < Length(text); at = finder.toNextBoundary()) {
        last = static_cast<int>(at);
        // In "Hi, you" the finder stops at 2, 3 and 4, but 3 lies between the comma and the space
        // and is dropped. The pieces are then "Hi", ", " and "you".
        if (type != QTextBoundaryFinder::Word || (finder.boundaryReasons() & itemEdges)) out.push_back(last);
    }
}

bool EndsParagraph(QChar c) { return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator; }

} // namespace

std::vector<int> TextPieces::Boundaries(QAccessible::TextBoundaryType type) const
{
    const int length = Length(text_);
    std::vector<int> out{0};
    switch (type) {
    case QAccessible::CharBoundary: AddFinderBoundaries(text_, QTextBoundaryFinder::Grapheme, out); break;
    case QAccessible::WordBoundary: AddFinderBoundaries(text_, QTextBoundaryFinder::Word, out); break;
    case QAccessible::SentenceBoundary: AddFinderBoundaries(text_, QTextBoundaryFinder::Sentence, out); break;
    case QAccessible::LineBoundary:
        // A line start outside the text is skipped, because PieceAt relies on 0 being the first
        // cut and the length the last.
        for (const int start : lineStarts_)
            if (start > 0 && start < length) out.push_back(start);
        // A line feed starts a new line as well, so lines take the paragraph cuts in addition to
        // their own.
        [[fallthrough]];
    case QAccessible::ParagraphBoundary:
        // The terminator stays with the paragraph it ends: "a\nb" is cut at 2. One that is the
        // last character adds nothing, since the length is a cut already.
        for (int i = 0; i + 1 < length; ++i)
            if (EndsParagraph(text_.at(i))) out.push_back(i + 1);
        break;
    case QAccessible::NoBoundary: break;
    }
    out.push_back(length);
    // Line starts and line feeds were added in two separate runs and may name the same position,
    // so the list is sorted and then freed of duplicates. An empty text is left with the single
    // entry 0.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TextPieces::Range TextPieces::PieceAt(int offset, const std::vector<int>& boundaries,
                                      QAccessible::TextBoundaryType type) const
{
    const int length = Length(text_);
    // An empty text must leave here, because its list has one cut and the next line reads the
    // second from the end.
    if (offset == length && (length == 0 || type == QAccessible::CharBoundary)) return {length, length};
    if (offset == length) return {boundaries[boundaries.size() - 2], length};
    // The first boundary after the offset ends its piece; the one before it begins it.
    const auto next = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
    // With cuts 0, 2, 3, 5 an offset of 2 gives 2 to 3: an offset on a cut belongs to the piece
    // that begins there. The offset is below the length here, so a later cut is always found, and
    // the cut at 0 guarantees an earlier one.
    return {*(next - 1), *next};
}

QString TextPieces::Give(Range range, int* start, int* end) const
{
    *start = range.start;
    *end = range.end;
    if (range.start < 0) return {};
    return text_.mid(range.start, range.end - range.start);
}

QString TextPieces::At(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    if (offset == -1) offset = Length(text_);
    if (offset < 0 || offset > Length(text_)) return Give({}, start, end);
    return Give(PieceAt(offset, Boundaries(type), type), start, end);
}

QString TextPieces::Before(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    if (offset == -1) offset = Length(text_);
    if (offset < 0 || offset > Length(text_)) return Give({}, start, end);
    const std::vector<int> boundaries = Boundaries(type);
    const Range at = PieceAt(offset, boundaries, type);
    if (at.start == 0) return Give({0, 0}, start, end);
    // The position just before this piece's start lies in the neighbouring piece. For characters
    // at the end of the text the piece is empty and starts at the length, so this finds the last
    // character.
    return Give(PieceAt(at.start - 1, boundaries, type), start, end);
}

QString TextPieces::After(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    const int length = Length(text_);
    if (offset == -1) offset = length;
    if (offset < 0 || offset > length) return Give({}, start, end);
    const std::vector<int> boundaries = Boundaries(type);
    const Range at = PieceAt(offset, boundaries, type);
    if (at.end >= length) return Give({length, length}, start, end);
    // The end of one piece is the cut where the next begins, so looking up that very position
    // gives the neighbour.
    return Give(PieceAt(at.end, boundaries, type), start, end);
}

QString PiecewiseTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const
{
    return Pieces().Before(offset, boundaryType, startOffset, endOffset);
}

QString PiecewiseTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    return Pieces().After(offset, boundaryType, startOffset, endOffset);
}

QString PiecewiseTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    return Pieces().At(offset, boundaryType, startOffset, endOffset);
}
