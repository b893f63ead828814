// TLabel: static text painted on its parent, left-aligned at the top.
#pragma once

#include "platform/Controls.h"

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

private:
    void Paint(QPainter& painter);
    bool transparent_ = false;
    bool wordWrap_ = false;
};
