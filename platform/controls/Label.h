// TLabel: static text painted on its parent, left-aligned at the top.
#pragma once

#include "platform/controls/Controls.h"

class QFont;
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

    // How much the text must be narrowed to fit `box` (1.0: not at all).
    static double FitScale(const QFont& font, const QString& text, const QSize& box, bool wordWrap);

protected:
    void FontChanged() override;
    void CaptionChanged() override;

private:
    void Paint(QPainter& painter);
    double fitScale_ = -1; // FitScale for the current text, font and size; -1: not known
    int fitWidth_ = -1, fitHeight_ = -1;
    bool transparent_ = false;
    bool wordWrap_ = false;
};
