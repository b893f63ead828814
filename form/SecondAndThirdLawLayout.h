// The second-law page (GroupBox3) and the third-law page (GroupBox4) with their tasks.
//
// Contents, in creation order: the second-law page's title, picture and task boxes; its
// two choice tasks (GroupBox9, GroupBox10); the third-law page's title, picture and task
// boxes; its formula task (GroupBox11) and its yes/no task (GroupBox12).
#pragma once

#include "assets/Assets.h"
#include "form/Layout.h"

// Lays out two more pages as rows that become controls in the order written, with GroupBox3 and
// GroupBox4 already created from WindowChildren. Among drawn controls this order decides what is
// painted over what, so moving a label across its picture changes the drawing. Radio buttons are
// exempt: RaiseWindowed lifts them above the shapes once all tables of the call are built. Only
// coordinates join an option to its frame, as RadioButton18 at 62,146 sized 113x17 lies within
// Shape15 at 60,145 sized 120x20. Designators must follow the field order of Row, or the table
// does not compile.
template <class F>
inline constexpr Row<F> SecondAndThirdLawPages[] = {
    // Second-law page.
    {CONTROL(Label27), .Parent = &F::GroupBox3, .Left = 8, .Top = 10, .Width = 65, .Height = 22, .Caption = u"II закон", .Font = Arial(clRed, -19), .Transparent = true},
    {CONTROL(Image5), .Parent = &F::GroupBox3, .Left = 888, .Top = 50, .Width = 280, .Height = 159, .AutoSize = true, .Picture = &assets::Image5},
    {CONTROL(GroupBox9), .Parent = &F::GroupBox3, .Left = 5, .Top = 40, .Width = 868, .Height = 233, .Caption = u"задание 1", .TabOrder = 0},
    {CONTROL(GroupBox10), .Parent = &F::GroupBox3, .Left = 5, .Top = 272, .Width = 868, .Height = 233, .Caption = u"задание 2", .TabOrder = 1},

    // Second-law page, task 1: the wording of the second law.
    {CONTROL(Label28), .Parent = &F::GroupBox9, .Left = 5, .Top = 24, .Width = 552, .Height = 22, .Caption = u"Выберите правильную формулировку второго закона Zozaroа:"},
    {CONTROL(Label29), .Parent = &F::GroupBox9, .Left = 5, .Top = 56, .Width = 547, .Height = 44, .Caption = u"1. Радиус-вектор каждой планеты описывает за равное время разные площади", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(Label30), .Parent = &F::GroupBox9, .Left = 5, .Top = 116, .Width = 547, .Height = 44, .Caption = u"2. Радиус-вектор каждой планеты описывает за равное время равные площади", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(Label31), .Parent = &F::GroupBox9, .Left = 5, .Top = 176, .Width = 546, .Height = 44, .Caption = u"3. Радиус-вектор каждой планеты описывает за разное время равные площади", .Font = Arial(clTeal, -19), .WordWrap = true},
    {CONTROL(SpeedButton15), .Parent = &F::GroupBox9, .Left = 720, .Top = 69, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton15Click},
    {CONTROL(Shape7), .Parent = &F::GroupBox9, .Left = 588, .Top = 69, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape8), .Parent = &F::GroupBox9, .Left = 588, .Top = 129, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape9), .Parent = &F::GroupBox9, .Left = 588, .Top = 189, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(SpeedButton16), .Parent = &F::GroupBox9, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton16Click},
    {CONTROL(Label32), .Parent = &F::GroupBox9, .Left = 578, .Top = 66, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label33), .Parent = &F::GroupBox9, .Left = 578, .Top = 126, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Label34), .Parent = &F::GroupBox9, .Left = 578, .Top = 186, .Width = 11, .Height = 22, .Caption = u"3"},
    {CONTROL(RadioButton9), .Parent = &F::GroupBox9, .Left = 590, .Top = 70, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 0, .OnClick = &F::RadioButton9Click},
    {CONTROL(RadioButton10), .Parent = &F::GroupBox9, .Left = 590, .Top = 130, .Width = 113, .Height = 17, .Font = Arial(clGreen, -19), .TabOrder = 1, .OnClick = &F::RadioButton10Click},
    {CONTROL(RadioButton11), .Parent = &F::GroupBox9, .Left = 590, .Top = 190, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 2, .OnClick = &F::RadioButton11Click},

    // Second-law page, task 2: the illustration of the second law. The drawings' numbers
    // come before the picture, which is transparent where they stand; the upper frame
    // Shape11 (option 1) is created after the lower one, Shape10 (option 2).
    {CONTROL(Label35), .Parent = &F::GroupBox10, .Left = 5, .Top = 24, .Width = 480, .Height = 22, .Caption = u"Укажите верную иллюстрацию второго закона Zozaroа"},
    {CONTROL(SpeedButton17), .Parent = &F::GroupBox10, .Left = 720, .Top = 70, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton17Click},
    {CONTROL(SpeedButton18), .Parent = &F::GroupBox10, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton18Click},
    {CONTROL(Label37), .Parent = &F::GroupBox10, .Left = 20, .Top = 94, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label38), .Parent = &F::GroupBox10, .Left = 268, .Top = 94, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Image6), .Parent = &F::GroupBox10, .Left = 8, .Top = 96, .Width = 466, .Height = 125, .Transparent = true, .AutoSize = true, .Picture = &assets::Image6},
    {CONTROL(Label39), .Parent = &F::GroupBox10, .Left = 578, .Top = 66, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label40), .Parent = &F::GroupBox10, .Left = 578, .Top = 126, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Shape10), .Parent = &F::GroupBox10, .Left = 588, .Top = 129, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape11), .Parent = &F::GroupBox10, .Left = 588, .Top = 69, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(RadioButton12), .Parent = &F::GroupBox10, .Left = 590, .Top = 70, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 0, .OnClick = &F::RadioButton12Click},
    {CONTROL(RadioButton13), .Parent = &F::GroupBox10, .Left = 590, .Top = 130, .Width = 113, .Height = 17, .Font = Arial(clGreen, -19), .TabOrder = 1, .OnClick = &F::RadioButton13Click},

    // Third-law page. The title keeps its trailing blank.
    {CONTROL(Label36), .Parent = &F::GroupBox4, .Left = 8, .Top = 10, .Width = 76, .Height = 22, .Caption = u"III закон ", .Font = Arial(clRed, -19), .Transparent = true},
    {CONTROL(Image7), .Parent = &F::GroupBox4, .Left = 888, .Top = 50, .Width = 280, .Height = 167, .Transparent = true, .AutoSize = true, .Picture = &assets::Image7},
    {CONTROL(GroupBox11), .Parent = &F::GroupBox4, .Left = 5, .Top = 40, .Width = 868, .Height = 233, .Caption = u"задание 1", .TabOrder = 0},
    {CONTROL(GroupBox12), .Parent = &F::GroupBox4, .Left = 5, .Top = 272, .Width = 868, .Height = 233, .Caption = u"задание 2", .TabOrder = 1},

    // Third-law page, task 1: the formula of the third law. The formulas' numbers are
    // created after the picture, in the order 3, 2, 1.
    {CONTROL(Label41), .Parent = &F::GroupBox11, .Left = 5, .Top = 24, .Width = 560, .Height = 22, .Caption = u"Выберите правильную формулировку третьего закона Zozaroа:"},
    {CONTROL(SpeedButton19), .Parent = &F::GroupBox11, .Left = 720, .Top = 69, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton19Click},
    {CONTROL(Shape12), .Parent = &F::GroupBox11, .Left = 588, .Top = 69, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape13), .Parent = &F::GroupBox11, .Left = 588, .Top = 129, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape14), .Parent = &F::GroupBox11, .Left = 588, .Top = 189, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(SpeedButton20), .Parent = &F::GroupBox11, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton20Click},
    {CONTROL(Label45), .Parent = &F::GroupBox11, .Left = 578, .Top = 66, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(Label46), .Parent = &F::GroupBox11, .Left = 578, .Top = 126, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Label47), .Parent = &F::GroupBox11, .Left = 578, .Top = 186, .Width = 11, .Height = 22, .Caption = u"3"},
    {CONTROL(Image9), .Parent = &F::GroupBox11, .Left = 16, .Top = 98, .Width = 454, .Height = 119, .Transparent = true, .AutoSize = true, .Picture = &assets::Image9},
    {CONTROL(Label42), .Parent = &F::GroupBox11, .Left = 324, .Top = 78, .Width = 11, .Height = 22, .Caption = u"3"},
    {CONTROL(Label43), .Parent = &F::GroupBox11, .Left = 172, .Top = 78, .Width = 11, .Height = 22, .Caption = u"2"},
    {CONTROL(Label44), .Parent = &F::GroupBox11, .Left = 20, .Top = 78, .Width = 11, .Height = 22, .Caption = u"1"},
    {CONTROL(RadioButton14), .Parent = &F::GroupBox11, .Left = 590, .Top = 70, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 0, .OnClick = &F::RadioButton14Click},
    {CONTROL(RadioButton15), .Parent = &F::GroupBox11, .Left = 590, .Top = 130, .Width = 113, .Height = 17, .Font = Arial(clGreen, -19), .TabOrder = 1, .OnClick = &F::RadioButton15Click},
    {CONTROL(RadioButton16), .Parent = &F::GroupBox11, .Left = 590, .Top = 190, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 2, .OnClick = &F::RadioButton16Click},

    // Third-law page, task 2: yes or no, side by side. "да" (left) is RadioButton18 in
    // Shape15, "нет" (right) is RadioButton17 in Shape16. The data line has ten blanks
    // after "лет;" and three before the question mark.
    {CONTROL(Label48), .Parent = &F::GroupBox12, .Left = 5, .Top = 24, .Width = 706, .Height = 22, .Caption = u"Возможно ли существование небесного тела со следующими характеристиками:"},
    {CONTROL(SpeedButton21), .Parent = &F::GroupBox12, .Left = 720, .Top = 70, .Width = 120, .Height = 25, .Caption = u"проверить", .OnClick = &F::SpeedButton21Click},
    {CONTROL(SpeedButton22), .Parent = &F::GroupBox12, .Left = 720, .Top = 189, .Width = 120, .Height = 25, .Caption = u"повторить", .OnClick = &F::SpeedButton22Click},
    {CONTROL(Label49), .Parent = &F::GroupBox12, .Left = 332, .Top = 142, .Width = 28, .Height = 22, .Caption = u"нет"},
    {CONTROL(Label50), .Parent = &F::GroupBox12, .Left = 20, .Top = 70, .Width = 410, .Height = 36, .Caption = u"Т = 8 лет;          а = 4 а.е.   ?", .Font = Arial(clNavy, -32)},
    {CONTROL(Label51), .Parent = &F::GroupBox12, .Left = 34, .Top = 142, .Width = 21, .Height = 22, .Caption = u"да"},
    {CONTROL(Shape15), .Parent = &F::GroupBox12, .Left = 60, .Top = 145, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(Shape16), .Parent = &F::GroupBox12, .Left = 364, .Top = 145, .Width = 120, .Height = 20, .PenColor = clWhite, .Shape = TShapeType::stRoundRect},
    {CONTROL(RadioButton17), .Parent = &F::GroupBox12, .Left = 366, .Top = 146, .Width = 113, .Height = 17, .Font = Arial(clGreen, -19), .TabOrder = 0, .OnClick = &F::RadioButton17Click},
    {CONTROL(RadioButton18), .Parent = &F::GroupBox12, .Left = 62, .Top = 146, .Width = 113, .Height = 17, .Font = Arial(clRed, -19), .TabOrder = 1, .OnClick = &F::RadioButton18Click},
};
