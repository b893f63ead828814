// The pieces a screen reader reads a text by (characters, words, sentences, paragraphs,
// lines, or the whole), and which of them stands at, before or after an offset: the
// answers of the text interfaces' textAtOffset, textBeforeOffset and textAfterOffset.
// Every answer is found in a bounded walk over the text, at any offset.
#pragma once

#include <vector>

#include <QAccessible>
#include <QString>

class TextPieces {
public:
    // lineStarts: where the lines as drawn begin, besides 0 and after each line feed (a
    // one-line field gives none).
    explicit TextPieces(QString text, std::vector<int> lineStarts = {});

    // The piece that holds `offset` (-1: the end of the text). At the end, the last piece,
    // or nothing for characters, since no character stands there. Before and after it:
    // the neighbouring piece, or nothing at the start or the end. Each gives the piece's
    // range in *start and *end; an offset outside the text gives nothing, with -1 in both.
    QString At(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;
    QString Before(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;
    QString After(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;

private:
    struct Range {
        int start = -1, end = -1;
    };
    // Where the pieces of a kind begin and end: 0, the boundaries inside, the length.
    std::vector<int> Boundaries(QAccessible::TextBoundaryType type) const;
    Range PieceAt(int offset, const std::vector<int>& boundaries, QAccessible::TextBoundaryType type) const;
    QString Give(Range range, int* start, int* end) const;

    QString text_;
    std::vector<int> lineStarts_;
};

// A text interface whose pieces by boundary come from TextPieces, not from Qt's defaults,
// which loop for ever at the end of the text.
class PiecewiseTextInterface : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

protected:
    // The text as it stands now, with its lines as drawn.
    virtual TextPieces Pieces() const = 0;
};
