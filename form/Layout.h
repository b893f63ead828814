// The window's layout as compile-checked data.
//
// A layout is a form row (the window's own properties) and tables of control rows in
// creation order, a parent before its children. A row names its control by a pointer to
// the form's member, so a misspelt name, a wrong kind or a missing handler is a build
// error. Coordinates are those of a 96 pixels-per-inch screen, in the parent's client
// coordinates; whatever a row leaves out keeps the kind's default.
//
// Contents: the row types; the CONTROL macro; LoadLayout, which builds and binds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/Shape.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/XPManifest.h"
#include "platform/forms/Form.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Screen.h"

template <class F>
using ControlMember = std::variant<TGroupBox* F::*, TSpeedButton* F::*, TShape* F::*, TLabel* F::*, TImage* F::*,
                                   TRadioButton* F::*, TEdit* F::*, TXPManifest* F::*>;

template <class F>
struct Row {
    ControlMember<F> Control;
    StringView Name;
    TGroupBox* F::*Parent = nullptr; // nullptr: the window itself
    int Left = 0, Top = 0, Width = 0, Height = 0;
    StringView Caption = {};
    std::optional<TFontData> Font = {}; // empty: the parent's font
    std::optional<TColor> PenColor = {};
    std::optional<TColor> BrushColor = {};
    TShapeType Shape = TShapeType::stRectangle;
    bool Transparent = false;
    bool WordWrap = false;
    bool AutoSize = false;
    bool ParentBackground = true;
    int TabOrder = -1; // -1: creation order among windowed siblings
    int MaxLength = 0;
    bool BorderNone = false;
    std::optional<TColor> Color = {};
    void (F::*OnClick)(TObject*) = nullptr;
    void (F::*OnKeyPress)(TObject*, char16_t&) = nullptr;
    const std::span<const std::uint8_t>* Picture = nullptr;
};

template <class F>
struct FormRow {
    StringView Caption;
    TBorderStyle BorderStyle;
    TFormStyle FormStyle;
    bool AlphaBlend;
    int AlphaBlendValue;
    TPosition Position;
    int Left, Top;
    int ClientWidth, ClientHeight;
    TColor Color;
    TFontData Font;
    bool KeyPreview;
    int PixelsPerInch; // the resolution the layout was made at
    int TextHeight;    // height of "0" in the window's font at that resolution
    void (F::*OnCreate)(TObject*);
    void (F::*OnDestroy)(TObject*);
    void (F::*OnKeyPress)(TObject*, char16_t&);
};

// Names the member and its layout name at once: CONTROL(SpeedButton5).
#define CONTROL(member) .Control = &F::member, .Name = u"" #member

constexpr TFontData Arial(TColor color, int height, TFontStyle style = TFontStyle::Regular)
{
    return TFontData{u"Arial", height, color, style, DEFAULT_CHARSET};
}

// Scaling of the stored values when the screen's resolution differs from the layout's,
// and where the window is scaled down to fit a small screen (ScreenFit.h).
struct LayoutScale {
    int Num = 1, Den = 1; // positions, sizes and font sizes times Num / Den
    int PixelsPerInch = 96;
    int DesignPixelsPerInch = 96;
    ScreenFit Fit;        // and then times the screen fit
    // False at the layout's own resolution on a screen that holds the window, where every
    // stored value stands as it is.
    bool Scales() const { return Num != Den || PixelsPerInch != DesignPixelsPerInch || Fit.Scales(); }
    // Both factors in one rounding: a value is rounded once, however many factors apply.
    int Apply(int v) const { return Num == Den ? Fit.Apply(v) : MulDiv(v, Num * Fit.Num, Den * Fit.Den); }
    TFontData Apply(TFontData f) const
    {
        if (!Scales()) return f;
        if (Num != Den || PixelsPerInch != DesignPixelsPerInch) {
            // Stored heights stand for point sizes at the design resolution.
            const int points = MulDiv(-f.Height, 72, DesignPixelsPerInch);
            f.Height = -MulDiv(MulDiv(points, Num, Den), PixelsPerInch, 72);
        }
        // The fit goes by pixels: point sizes would round a small font's height by a third.
        f.Height = Fit.Apply(f.Height);
        return f;
    }
};

namespace layout_detail {

template <class F, class T>
void BindCommon(F& form, T& control, const Row<F>& row, const LayoutScale& scale)
{
    control.SetName(row.Name);
    control.SetBounds(scale.Apply(row.Left), scale.Apply(row.Top), scale.Apply(row.Width), scale.Apply(row.Height));
    if (row.Font) control.SetFont(scale.Apply(*row.Font));
    if (!row.Caption.empty()) control.SetCaption(row.Caption);
    if (row.OnClick) control.OnClick = [&form, h = row.OnClick](TObject* sender) { (form.*h)(sender); };
}

template <class F>
void Apply(F&, TXPManifest& c, const Row<F>& row, const LayoutScale&)
{
    c.SetName(row.Name);
    c.Left = row.Left;
    c.Top = row.Top;
}

template <class F>
void Apply(F& form, TGroupBox& c, const Row<F>& row, const LayoutScale& scale)
{
    BindCommon(form, c, row, scale);
    c.SetParentBackground(row.ParentBackground);
    if (row.TabOrder >= 0) c.SetTabOrder(row.TabOrder);
}

template <class F>
void Apply(F& form, TSpeedButton& c, const Row<F>& row, const LayoutScale& scale)
{
    BindCommon(form, c, row, scale);
}

template <class F>
void Apply(F& form, TShape& c, const Row<F>& row, const LayoutScale& scale)
{
    BindCommon(form, c, row, scale);
    if (row.PenColor) c.Pen().SetColor(*row.PenColor);
    if (row.BrushColor) c.Brush().SetColor(*row.BrushColor);
    c.SetShape(row.Shape);
}

template <class F>
void Apply(F& form, TLabel& c, const Row<F>& row, const LayoutScale& scale)
{
    BindCommon(form, c, row, scale);
    c.SetTransparent(row.Transparent);
    c.SetWordWrap(row.WordWrap);
    // The stored size is the text's size at the layout's resolution; at another one the
    // scaled font need not fit the scaled box.
    if (scale.Scales()) c.FitToText();
}

template <class F>
void Apply(F& form, TImage& c, const Row<F>& row, const LayoutScale& scale)
{
    BindCommon(form, c, row, scale);
    c.SetTransparent(row.Transparent);
    // Pictures keep their pixel size at any resolution; a window fitted to a small screen
    // draws them smaller with it.
    c.SetPictureScale(scale.Fit.Num, scale.Fit.Den);
    c.SetAutoSize(row.AutoSize);
    // A picture that cannot be read is reported like any other error; the window is
    // still built, with the image left empty.
    if (row.Picture) CallHandler([&] { c.LoadPicture(*row.Picture); });
}

template <class F>
void Apply(F& form, TRadioButton& c, const Row<F>& row, const LayoutScale& scale)
{
    BindCommon(form, c, row, scale);
    if (row.TabOrder >= 0) c.SetTabOrder(row.TabOrder);
}

template <class F>
void Apply(F& form, TEdit& c, const Row<F>& row, const LayoutScale& scale)
{
    BindCommon(form, c, row, scale);
    if (row.TabOrder >= 0) c.SetTabOrder(row.TabOrder);
    if (row.MaxLength > 0) c.SetMaxLength(row.MaxLength);
    if (row.BorderNone) c.SetBorderStyle(TEditBorder::bsNone);
    if (row.Color) c.SetColor(*row.Color);
    if (row.OnKeyPress)
        c.OnKeyPress = [&form, h = row.OnKeyPress](TObject* sender, char16_t& key) { (form.*h)(sender, key); };
}

template <class F>
void CreateRow(F& form, const Row<F>& row, const LayoutScale& scale, std::vector<TWinControl*>& windowed)
{
    TWinControl* parent = row.Parent ? static_cast<TWinControl*>(form.*(row.Parent)) : &form;
    if (!parent) throw Exception(u"layout: the parent of " + String(row.Name) + u" is created after it");
    std::visit(
        [&](auto member) {
            using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(form.*member)>>;
            Kind* control;
            if constexpr (std::is_same_v<Kind, TXPManifest>)
                control = new Kind(&form);
            else
                control = new Kind(&form, parent);
            form.*member = control;
            Apply(form, *control, row, scale);
            if constexpr (std::is_base_of_v<TWinControl, Kind>) windowed.push_back(control);
        },
        row.Control);
}

// Windowed controls lie above every drawn control of their parent, a later one above an
// earlier one.
inline void RaiseWindowed(const std::vector<TWinControl*>& windowed)
{
    for (TWinControl* control : windowed) control->BringToFront();
}

} // namespace layout_detail

// Builds further tables of rows into a window that LoadLayout built, at its scale.
template <class F, class... Tables>
void LoadLayoutTables(F& form, const LayoutScale& scale, const Tables&... tables)
{
    std::vector<TWinControl*> windowed;
    (
        [&] {
            for (const Row<F>& row : tables) layout_detail::CreateRow(form, row, scale, windowed);
        }(),
        ...);
    layout_detail::RaiseWindowed(windowed);
}

// Builds the window from its rows: the window's own properties, then every table in
// turn; applies the resolution rule; binds members and events. Returns the scale, for
// tables built later.
template <class F, class... Tables>
LayoutScale LoadLayout(F& form, const FormRow<F>& window, const Tables&... tables)
{
    LayoutScale scale;
    scale.Fit = ScreenFitNow();
    scale.DesignPixelsPerInch = window.PixelsPerInch;
    scale.PixelsPerInch = Screen ? Screen->PixelsPerInch() : window.PixelsPerInch;
    TFontData font = window.Font;
    if (scale.PixelsPerInch != window.PixelsPerInch) {
        font.Height = MulDiv(window.Font.Height, scale.PixelsPerInch, window.PixelsPerInch);
        const int measured = TextHeightOf(font);
        if (measured != window.TextHeight) {
            scale.Num = measured;
            scale.Den = window.TextHeight;
        }
    }
    font.Height = scale.Fit.Apply(font.Height);
    form.SetName(u"Form1");
    form.SetCaption(window.Caption);
    form.SetFont(font);
    form.SetColor(window.Color);
    form.SetFormStyle(window.FormStyle);
    form.SetBorderStyle(window.BorderStyle);
    form.SetAlphaBlend(window.AlphaBlend, window.AlphaBlendValue);
    form.SetPosition(window.Position);
    form.SetKeyPreview(window.KeyPreview);
    form.SetClientSize(scale.Apply(window.ClientWidth), scale.Apply(window.ClientHeight));
    if (window.OnCreate) form.OnCreate = [&form, h = window.OnCreate](TObject* s) { (form.*h)(s); };
    if (window.OnDestroy) form.OnDestroy = [&form, h = window.OnDestroy](TObject* s) { (form.*h)(s); };
    if (window.OnKeyPress)
        form.OnKeyPress = [&form, h = window.OnKeyPress](TObject* s, char16_t& k) { (form.*h)(s, k); };

    LoadLayoutTables(form, scale, tables...);
    return scale;
}
