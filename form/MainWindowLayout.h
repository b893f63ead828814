// The window's own properties, its direct children (navigation bar, five pages,
// manifest component) and the start page.
#pragma once

#include "assets/Assets.h"
#include "form/Layout.h"

// Describes the window and the tables that hang on it: LoadLayout applies this row first, then
// creates the controls. WindowChildren must be loaded before StartPage and the law pages, because
// it fills the GroupBox members they name as parents. At another resolution sizes are multiplied
// by the measured text height over TextHeight: a measured 28 turns the client width 1136 into 1136
// * 28 / 22, about 1446. The page boxes start with Width 0, so nothing in them shows until code
// widens one. GroupBox0 reaches down to 597 and can cover the buttons at 546, while the other
// pages end at 529, above the bar.
template <class F>
inline constexpr FormRow<F> MainWindow = {
    .Caption = u"Законы движения планет",
    .BorderStyle = TBorderStyle::bsDialog,
    .FormStyle = TFormStyle::fsStayOnTop,
    .AlphaBlend = true,
    .AlphaBlendValue = 255,
    .Position = TPosition::poScreenCenter,
    .Left = 452, // design position; the centre rule places the window
    .Top = 211,
    .ClientWidth = 1136,
    .ClientHeight = 612,
    .Color = clWhite,
    .Font = Arial(clGrayText, -19),
    .KeyPreview = true,
    .PixelsPerInch = 96,
    .TextHeight = 22,
    .OnCreate = &F::FormCreate,
    .OnDestroy = &F::FormDestroy,
    .OnKeyPress = &F::FormKeyPress,
};

// Navigation bar, pages and manifest, in creation order.
template <class F>
inline constexpr Row<F> WindowChildren[] = {
    {CONTROL(SpeedButton1), .Left = 5, .Top = 546, .Width = 120, .Height = 25, .Caption = u"эллипс", .Font = Arial(clGrayText, -16), .OnClick = &F::SpeedButton1Click},
    {CONTROL(SpeedButton2), .Left = 130, .Top = 546, .Width = 120, .Height = 25, .Caption = u"I закон", .Font = Arial(clGrayText, -16), .OnClick = &F::SpeedButton2Click},
    {CONTROL(SpeedButton3), .Left = 255, .Top = 546, .Width = 120, .Height = 25, .Caption = u"II закон", .Font = Arial(clGrayText, -16), .OnClick = &F::SpeedButton3Click},
    {CONTROL(SpeedButton4), .Left = 380, .Top = 546, .Width = 120, .Height = 25, .Caption = u"III закон", .Font = Arial(clGrayText, -16), .OnClick = &F::SpeedButton4Click},
    {CONTROL(Shape_1), .Left = 5, .Top = 536, .Width = 120, .Height = 6, .PenColor = clSilver, .BrushColor = clLime},
    {CONTROL(Shape_2), .Left = 130, .Top = 536, .Width = 120, .Height = 6, .PenColor = clSilver},
    {CONTROL(Shape_3), .Left = 255, .Top = 536, .Width = 120, .Height = 6, .PenColor = clSilver},
    {CONTROL(Shape_4), .Left = 380, .Top = 536, .Width = 120, .Height = 6, .PenColor = clSilver},
    {CONTROL(SpeedButton6), .Left = 885, .Top = 546, .Width = 113, .Height = 25, .Caption = u"выход", .Font = Arial(clGrayText, -16), .OnClick = &F::SpeedButton6Click},
    {CONTROL(GroupBox0), .Left = 5, .Top = 5, .Width = 0, .Height = 592, .ParentBackground = false, .TabOrder = 0},
    {CONTROL(GroupBox1), .Left = 5, .Top = 5, .Width = 0, .Height = 524, .ParentBackground = false, .TabOrder = 1},
    {CONTROL(GroupBox2), .Left = 5, .Top = 5, .Width = 0, .Height = 524, .ParentBackground = false, .TabOrder = 2},
    {CONTROL(GroupBox3), .Left = 5, .Top = 5, .Width = 0, .Height = 524, .ParentBackground = false, .TabOrder = 3},
    {CONTROL(GroupBox4), .Left = 5, .Top = 5, .Width = 0, .Height = 524, .ParentBackground = false, .TabOrder = 4},
    {CONTROL(XPManifest1), .Left = 960, .Top = 560},
};

// The start page's controls.
template <class F>
inline constexpr Row<F> StartPage[] = {
    {CONTROL(SpeedButton0), .Parent = &F::GroupBox0, .Left = 880, .Top = 432, .Width = 120, .Height = 25, .Caption = u"старт", .OnClick = &F::SpeedButton0Click},
    {CONTROL(Img_fon), .Parent = &F::GroupBox0, .Left = 0, .Top = 232, .Width = 1184, .Height = 192, .AutoSize = true, .Picture = &assets::Img_fon},
    {CONTROL(Shape1), .Parent = &F::GroupBox0, .Left = 70, .Top = 110, .Width = 204, .Height = 279},
    {CONTROL(Img_kepler), .Parent = &F::GroupBox0, .Left = 72, .Top = 112, .Width = 200, .Height = 275, .AutoSize = true, .Picture = &assets::Img_kepler},
    {CONTROL(Label1), .Parent = &F::GroupBox0, .Left = 72, .Top = 392, .Width = 130, .Height = 22, .Caption = u"Rovizu Vodovo", .Font = Arial(clInactiveCaption, -19), .Transparent = true},
    {CONTROL(Lbl_zagol), .Parent = &F::GroupBox0, .Left = 396, .Top = 178, .Width = 608, .Height = 56, .Caption = u"Законы движения планет", .Font = Arial(clGrayText, -48, TFontStyle::Bold), .Transparent = true},
};
