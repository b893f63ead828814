// TLabel: static text painted on its parent, left-aligned at the top.
#pragma once

#include <vector>

#include "platform/controls/Controls.h"

class QFont;
class QPoint;
class QRect;
class QSize;
class QString;

class TLabel : public TControl {
public:
    TLabel(TComponent* owner, TWinControl* parent);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // Breaks the text at blanks within the width instead of one line.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);

    // AutoSize, the kind's default: the label has the size of its text. The stored sizes
    // are those sizes at the layout's own resolution; once the layout has been scaled to
    // another one, FitToText gives a label whose text no longer fits its box, as the
    // label draws it, the size of that text: one line's width and height, or, with
    // WordWrap, the height of the lines within its width.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    void FitToText();

    // The least a text is narrowed to fit its box; a text that needs more is cut.
    static constexpr double kNarrowestText = 0.9;
    // How much the text must be narrowed to fit `box` (1.0: not at all).
    static double FitScale(const QFont& font, const QString& text, const QSize& box, bool wordWrap);
    // Whether the text fits `box`, narrowed by at most kNarrowestText, lines included.
    static bool TextFits(const QFont& font, const QString& text, const QSize& box, bool wordWrap);

    // Where the character at `offset` of the caption is drawn, in the label's own
    // coordinates (an empty rectangle for an offset outside the text), and the offset of
    // the character drawn at a point (-1 where none is): what a screen reader's review
    // of the text asks.
    QRect CharacterRect(int offset) const;
    int OffsetAt(const QPoint& point) const;
    // Where each line of the caption, as drawn, begins.
    std::vector<int> LineStarts() const;

protected:
    void FontChanged() override;
    void CaptionChanged() override;

private:
    void Paint(QPainter& painter);
    // The caption in the painter's font and colour, from the layout that gives the
    // characters' places (LabelTextGeometry.cpp).
    void DrawCaption(QPainter& painter) const;
    // FitScale for the current text, font and size, as the label draws it (kept once
    // known; -1: not known).
    double CurrentFitScale() const;
    mutable double fitScale_ = -1;
    mutable int fitWidth_ = -1, fitHeight_ = -1;
    bool transparent_ = false;
    bool wordWrap_ = false;
    bool autoSize_ = true;
};
