// The ellipse page (GroupBox1) and the first-law page (GroupBox2) with their tasks.
//
// Contents, in creation order: the ellipse page's title, picture and task boxes; its
// choice task (GroupBox5); its numeric task (GroupBox6); the first-law page's title,
// picture and task boxes; its two choice tasks (GroupBox7, GroupBox8).
#pragma once

#include "assets/Assets.h"
#include "form/Layout.h"

// Lays out two pages as constant rows that CreateRow walks from top to bottom, building each
// control and storing its pointer in the form. Rows under GroupBox5 to GroupBox8 find their parent
// through that pointer, so a box's row stays above its contents. GroupBox1 and GroupBox2 come from
// WindowChildren, which has to be loaded first; CreateRow throws while a parent's member is still
// null. A frame and its input are matched by coordinates alone: borderless Edit1 at 520,72 sized
// 110x28 sits inside Shape2 at 518,70 sized 120x32, so move both together. TabOrder restarts at 0
// in each box.
template <class F>
inline constexpr Row<F> EllipseAndFirstLawPages[] = {
    // Ellipse page.
    {CONTROL(Label2), .Parent = &F::GroupBox1, .Left = 8, .Top = 10, .Width = 59, .Height = 22, .Caption = u"эллипс", .Font = Arial(clRed, -19), .Transparent = true},
    {CONTROL(Image2), .Parent = &F::GroupBox1, .Left = 888, .Top = 56, .Width = 227, .Height = 211, .Transparent = true, .AutoSize = true, .Picture = &assets::Image2},
    {CONTROL(GroupBox5), .Parent = &F::GroupBox1, .Left = 5, .Top = 40, .Width = 868, .Height = 233, .Caption = u"задание 1", .TabOrder = 0},
    {CONTROL(GroupBox6), .Parent = &F::GroupBox1, .Left = 5, .Top = 272, .Width = 868, .Height = 233, .Caption = u"задание 2", .TabOrder = 1},

    // Ellipse page, task 1: the defining property of an ellipse.
    {CONTROL(Label3), .Parent = &F::GroupBox5, .Left = 5, .Top = 24, .Width = 847, .Height = 22, .Caption = u"Эллипсом называют замкнутую кривую линию на плоскости, обладающую следующим свойством:"},
    {CONTROL(Label4), .Parent = &F::GroupBox5, .Left = 5, .Top = 56, .Width = 518, .Height = 44, .Caption = u"1. сумма расстояний от каждой ее точки до двух наиболее удаленных от центра точек, есть величина постоянная.", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(Label5), .Parent = &F::GroupBox5, .Left = 5, .Top = 116, .Width = 551, .Height = 44, .Caption = u"2. сумма расстояний от каждой её точки до двух данных точек F1 и F2, называемых фокусами, есть величина постоянная.", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(Label6), .Parent = &F::GroupBox5, .Left = 5, .Top = 176, .Width = 525, .Height = 44, .Caption = u"3. сумма расстояний от каждой  ее точки до двух наименее удаленных от центра точек, есть величина постоянная.", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(SpeedButton5), .Parent = &F::GroupBox5, .Left = 720, .Top = 69, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton5Click},
    {CONTROL(Shape_z11), .Parent = &F::GroupBox5, .Left = 588, .Top = 69, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape_z12), .Parent = &F::GroupBox5, .Left = 588, .Top = 129, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape_z13), .Parent = &F::GroupBox5, .Left = 588, .Top = 189, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(SpeedButton7), .Parent = &F::GroupBox5, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton7Click},
    {CONTROL(Label21), .Parent = &F::GroupBox5, .Left = 578, .Top = 66, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label22), .Parent = &F::GroupBox5, .Left = 578, .Top = 126, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Label23), .Parent = &F::GroupBox5, .Left = 578, .Top = 186, .Width = 11, .Height = 22, .Caption = u"3"},
    {CONTROL(RadioButton1), .Parent = &F::GroupBox5, .Left = 590, .Top = 70, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 0, .OnClick = &F::RadioButton1Click},
    {CONTROL(RadioButton2), .Parent = &F::GroupBox5, .Left = 590, .Top = 130, .Width = 113, .Height = 17, .Font = Arial(clGreen, -19), .TabOrder = 1, .OnClick = &F::RadioButton2Click},
    {CONTROL(RadioButton3), .Parent = &F::GroupBox5, .Left = 590, .Top = 190, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 2, .OnClick = &F::RadioButton3Click},

    // Ellipse page, task 2: eccentricity and semi-major axis read off the drawing.
    {CONTROL(Label7), .Parent = &F::GroupBox6, .Left = 5, .Top = 24, .Width = 742, .Height = 22, .Caption = u"Определите эксцентриситет эллипса и большую полуось, результаты введите в поля"},
    {CONTROL(SpeedButton8), .Parent = &F::GroupBox6, .Left = 720, .Top = 70, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton8Click},
    {CONTROL(SpeedButton9), .Parent = &F::GroupBox6, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton9Click},
    {CONTROL(Shape2), .Parent = &F::GroupBox6, .Left = 518, .Top = 70, .Width = 120, .Height = 32, .PenColor = clGrayText, .Shape = TShapeType::stRoundRect},
    {CONTROL(Image1), .Parent = &F::GroupBox6, .Left = 16, .Top = 50, .Width = 315, .Height = 170, .AutoSize = true, .Picture = &assets::Image1},
    {CONTROL(Shape3), .Parent = &F::GroupBox6, .Left = 518, .Top = 110, .Width = 120, .Height = 32, .PenColor = clGrayText, .Shape = TShapeType::stRoundRect},
    {CONTROL(Label8), .Parent = &F::GroupBox6, .Left = 644, .Top = 118, .Width = 23, .Height = 22, .Caption = u"см"},
    {CONTROL(SpeedButton10), .Parent = &F::GroupBox6, .Left = 720, .Top = 110, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton10Click},
    {CONTROL(Label9), .Parent = &F::GroupBox6, .Left = 476, .Top = 78, .Width = 27, .Height = 22, .Caption = u"е ="},
    {CONTROL(Label10), .Parent = &F::GroupBox6, .Left = 476, .Top = 118, .Width = 26, .Height = 22, .Caption = u"а ="},
    {CONTROL(Edit1), .Parent = &F::GroupBox6, .Left = 520, .Top = 72, .Width = 110, .Height = 28, .Font = Arial(clGrayText, -19), .TabOrder = 0, .MaxLength = 5, .BorderNone = true, .Color = clWhite, .OnKeyPress = &F::Edit1KeyPress},
    {CONTROL(Edit2), .Parent = &F::GroupBox6, .Left = 520, .Top = 112, .Width = 110, .Height = 28, .Font = Arial(clGrayText, -19), .TabOrder = 1, .MaxLength = 5, .BorderNone = true, .Color = clWhite, .OnKeyPress = &F::Edit2KeyPress},

    // First-law page.
    {CONTROL(Label11), .Parent = &F::GroupBox2, .Left = 8, .Top = 10, .Width = 59, .Height = 22, .Caption = u"I закон", .Font = Arial(clRed, -19), .Transparent = true},
    {CONTROL(Image3), .Parent = &F::GroupBox2, .Left = 880, .Top = 52, .Width = 280, .Height = 173, .AutoSize = true, .Picture = &assets::Image3},
    {CONTROL(GroupBox7), .Parent = &F::GroupBox2, .Left = 5, .Top = 40, .Width = 868, .Height = 233, .Caption = u"задание 1", .TabOrder = 0},
    {CONTROL(GroupBox8), .Parent = &F::GroupBox2, .Left = 5, .Top = 280, .Width = 868, .Height = 233, .Caption = u"задание 2", .TabOrder = 1},

    // First-law page, task 1: the wording of the first law; two options.
    {CONTROL(Label12), .Parent = &F::GroupBox7, .Left = 5, .Top = 24, .Width = 529, .Height = 22, .Caption = u"Выбери правильную формулировку первого закона Zozaroа"},
    {CONTROL(Label13), .Parent = &F::GroupBox7, .Left = 5, .Top = 56, .Width = 526, .Height = 44, .Caption = u"1. орбита каждой планеты есть эллипс, в одном из фокусов которого находится Солнце.", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(Label14), .Parent = &F::GroupBox7, .Left = 5, .Top = 116, .Width = 526, .Height = 44, .Caption = u"2. орбита каждой планеты есть эллипс, в одном из фокусов которого находится Земля.", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(SpeedButton11), .Parent = &F::GroupBox7, .Left = 720, .Top = 69, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton11Click},
    {CONTROL(Shape_z21), .Parent = &F::GroupBox7, .Left = 588, .Top = 69, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape_z22), .Parent = &F::GroupBox7, .Left = 588, .Top = 129, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(SpeedButton12), .Parent = &F::GroupBox7, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton12Click},
    {CONTROL(Label15), .Parent = &F::GroupBox7, .Left = 578, .Top = 66, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label20), .Parent = &F::GroupBox7, .Left = 578, .Top = 126, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(RadioButton4), .Parent = &F::GroupBox7, .Left = 590, .Top = 70, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 0, .OnClick = &F::RadioButton4Click},
    {CONTROL(RadioButton5), .Parent = &F::GroupBox7, .Left = 590, .Top = 130, .Width = 113, .Height = 17, .Font = Arial(clGreen, -19), .TabOrder = 1, .OnClick = &F::RadioButton5Click},

    // First-law page, task 2: the picture of an orbit; the numbers are painted over it.
    {CONTROL(Label16), .Parent = &F::GroupBox8, .Left = 5, .Top = 24, .Width = 449, .Height = 22, .Caption = u"Укажите правильное изображение орбиты планеты"},
    {CONTROL(SpeedButton13), .Parent = &F::GroupBox8, .Left = 720, .Top = 69, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton13Click},
    {CONTROL(Shape4), .Parent = &F::GroupBox8, .Left = 588, .Top = 69, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape5), .Parent = &F::GroupBox8, .Left = 588, .Top = 129, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape6), .Parent = &F::GroupBox8, .Left = 588, .Top = 189, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(SpeedButton14), .Parent = &F::GroupBox8, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton14Click},
    {CONTROL(Label24), .Parent = &F::GroupBox8, .Left = 578, .Top = 66, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label25), .Parent = &F::GroupBox8, .Left = 578, .Top = 126, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Label26), .Parent = &F::GroupBox8, .Left = 578, .Top = 186, .Width = 11, .Height = 22, .Caption = u"3"},
    {CONTROL(Image4), .Parent = &F::GroupBox8, .Left = 16, .Top = 56, .Width = 420, .Height = 169, .AutoSize = true, .Picture = &assets::Image4},
    {CONTROL(Label17), .Parent = &F::GroupBox8, .Left = 18, .Top = 66, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label18), .Parent = &F::GroupBox8, .Left = 170, .Top = 90, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Label19), .Parent = &F::GroupBox8, .Left = 300, .Top = 66, .Width = 11, .Height = 22, .Caption = u"3"},
    {CONTROL(RadioButton6), .Parent = &F::GroupBox8, .Left = 590, .Top = 70, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 0, .OnClick = &F::RadioButton6Click},
    {CONTROL(RadioButton7), .Parent = &F::GroupBox8, .Left = 590, .Top = 130, .Width = 113, .Height = 17, .Font = Arial(clGreen, -19), .TabOrder = 1, .OnClick = &F::RadioButton7Click},
    {CONTROL(RadioButton8), .Parent = &F::GroupBox8, .Left = 590, .Top = 190, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 2, .OnClick = &F::RadioButton8Click},
};
