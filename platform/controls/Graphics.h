// Colours, fonts, pens and brushes.
//
// A TColor is 0x00BBGGRR for a fixed colour; 0x80000000 plus an index for one of the
// user's system colours, looked up when it is drawn.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/text/SysUtils.h"

class QColor;
class QFont;

using TColor = std::int32_t;

constexpr TColor RGBColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clTeal = RGBColor(0, 128, 128);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clSilver = RGBColor(192, 192, 192);

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index)); }
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clGrayText = SystemColor(17);

constexpr bool IsSystemColor(TColor c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u; }

// The colour as drawn now: fixed colours as they are, system colours from the current
// palette where it has a matching role that stays readable, else a classic value.
QColor ColorToQColor(TColor color);

enum class TFontStyle { Regular, Bold };

constexpr int DEFAULT_CHARSET = 1;

// A font as the layout stores it. Height < 0 is the character height in pixels without
// internal leading (an em size); Height > 0 is the whole cell height.
struct TFontData {
    StringView Name = u"Arial";
    int Height = -19;
    TColor Color = clGrayText;
    TFontStyle Style = TFontStyle::Regular;
    int Charset = DEFAULT_CHARSET;
};

QFont ToQFont(const TFontData& font);

// Pen and brush of a shape: a colour whose change repaints the owner.
class TColorAttribute {
public:
    TColorAttribute(TColor initial, std::function<void()> changed) : color_(initial), changed_(std::move(changed)) {}
    TColor Color() const { return color_; }
    void SetColor(TColor color);

private:
    TColor color_;
    std::function<void()> changed_;
};

// A shape's outline: solid, one pixel wide, black unless set.
class TPen : public TColorAttribute {
public:
    explicit TPen(std::function<void()> changed) : TColorAttribute(clBlack, std::move(changed)) {}
};

// A shape's fill: solid, white unless set.
class TBrush : public TColorAttribute {
public:
    explicit TBrush(std::function<void()> changed) : TColorAttribute(clWhite, std::move(changed)) {}
};

// Height in pixels of a line of text in `font` (ascent plus descent), the same for every
// text.
int TextHeightOf(const TFontData& font);

// The room that `text` takes in `font`, in pixels rounded up: one line, or with a
// wrapWidth above 0 broken at blanks within that width.
struct TTextExtent {
    int Width = 0;
    int Height = 0;
};
TTextExtent TextExtentOf(const TFontData& font, StringView text, int wrapWidth = 0);

// a * b / c rounded to the nearest integer, halves away from zero.
constexpr int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    const long long half = (c < 0 ? -c : c) / 2;
    const long long r = ((p < 0) != (c < 0)) ? (p - half) / c : (p + half) / c;
    return static_cast<int>(r);
}
