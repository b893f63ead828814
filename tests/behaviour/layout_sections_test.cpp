// The four section pages as loaded: every control of the two ellipse and first-law pages
// and of the two second- and third-law pages against its row (kind, parent, place and
// size at 96 pixels per inch, text, font, frame colour, flags, tab order, bound events),
// the creation and painting order within each parent, the names of all components, and
// the pictures' sizes. The expected rows below are written out on their own, not taken
// from the layout tables, so that a slip in either shows.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QTest>

#include "FormFixture.h"

namespace {

// Each value stands for one control class, which IsKind tests with a cast. A new value needs a
// case there too, or its rows fail at the kind check.
enum class K { Box, Label, Image, Shape, Button, Radio, Edit };

// Each flag has its own bit, so a row can join several and the test can mask out one at a time.
// Most are compared in both directions, but only for the classes that have the property:
// Transparent for labels and images, WordWrap for labels, AutoSize for images, OwnBackground for
// group boxes and RoundRect for shapes. Clicks is compared for every row.
enum Flag : unsigned {
    None = 0,
    Transparent = 1u << 0,
    WordWrap = 1u << 1,
    AutoSize = 1u << 2,
    RoundRect = 1u << 3,
    OwnBackground = 1u << 4, // a page: ParentBackground false
    Field = 1u << 5,         // an edit field without border, white, at most 5 characters
    Clicks = 1u << 6,        // OnClick bound
    Keys = 1u << 7,          // OnKeyPress bound
};
// The built-in | on this enum yields an integer, which does not convert back to Flag inside a
// row's braces; this overload casts it back. Field | Keys, for example, is 32 | 128 = 160, still
// of type Flag.
constexpr Flag operator|(Flag a, Flag b) { return Flag(unsigned(a) | unsigned(b)); }

// The rows fill this aggregate by position, so the order of the fields here must match the order
// of the values in each row. It holds only literals and plain values and owns no memory, so
// copying a row into a test parameter is cheap and leaves nothing dangling.
struct Expected {
    // Serves as the lookup key in the control tree and as the suffix of the generated test's name,
    // so it must be unique and consist of letters, digits and underscores.
    const char* Name;
    K Kind;
    const char* Parent;
    int Left, Top, Width, Height;
    // Kept in UTF-16 so that the test can compare it unit by unit with the control's own text,
    // double and trailing spaces included.
    std::u16string_view Caption;
    // The font values are those in effect on the control, so a row whose font is inherited must
    // still give the inherited colour and height.
    TColor FontColor;
    int FontHeight;
    // The opposite of ParentFont. It matters even where the values agree: Edit1 has the same grey
    // and the same height as its parent, and only this column tells that its font is set on the
    // field itself.
    bool OwnFont;
    // Given for shapes only, where it is compulsory: the test stops at a shape whose row leaves it
    // empty, before reading the value. The other kinds write {}.
    std::optional<TColor> Pen;
    // Counted among the siblings of one parent, so it starts again at 0 in each group box, while
    // the four pages hold 1 to 4 in the window.
    int TabOrder; // -1: a drawn control, no tab order
    Flag Flags;
};

// Rows in creation order; a page's row before its children, a group box's before its own.
const std::vector<Expected>& SectionRows()
{
    // Built on the first call and then shared by reference among the parameterised suite and the
    // tests below. The order of the rows is itself an expectation, so they must not be sorted by
    // position: in GroupBox10, Shape10 at top 129 stands before Shape11 at top 69, and Image6
    // follows Label37 and Label38 because it is created, and painted, after them. The pages have
    // width 0 here because that is how they are loaded; opening one widens it.
    static const std::vector<Expected> rows = {
        {"GroupBox1", K::Box, "Form1", 5, 5, 0, 524, u"", clGrayText, -19, false, {}, 1, OwnBackground},
        {"Label2", K::Label, "GroupBox1", 8, 10, 59, 22, u"эллипс", clRed, -19, true, {}, -1, Transparent},
        {"Image2", K::Image, "GroupBox1", 888, 56, 227, 211, u"", clGrayText, -19, false, {}, -1, Transparent | AutoSize},
        {"GroupBox5", K::Box, "GroupBox1", 5, 40, 868, 233, u"задание 1", clGrayText, -19, false, {}, 0, None},
        {"GroupBox6", K::Box, "GroupBox1", 5, 272, 868, 233, u"задание 2", clGrayText, -19, false, {}, 1, None},
        {"Label3", K::Label, "GroupBox5", 5, 24, 847, 22, u"Эллипсом называют замкнутую кривую линию на плоскости, обладающую следующим свойством:", clGrayText, -19, false, {}, -1, None},
        {"Label4", K::Label, "GroupBox5", 5, 56, 518, 44, u"1. сумма расстояний от каждой ее точки до двух наиболее удаленных от центра точек, есть величина постоянная.", clTeal, -19, true, {}, -1, WordWrap},
        {"Label5", K::Label, "GroupBox5", 5, 116, 551, 44, u"2. сумма расстояний от каждой её точки до двух данных точек F1 и F2, называемых фокусами, есть величина постоянная.", clTeal, -19, true, {}, -1, WordWrap},
        {"Label6", K::Label, "GroupBox5", 5, 176, 525, 44, u"3. сумма расстояний от каждой  ее точки до двух наименее удаленных от центра точек, есть величина постоянная.", clTeal, -19, true, {}, -1, WordWrap},
        {"SpeedButton5", K::Button, "GroupBox5", 720, 69, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"Shape_z11", K::Shape, "GroupBox5", 588, 69, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape_z12", K::Shape, "GroupBox5", 588, 129, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape_z13", K::Shape, "GroupBox5", 588, 189, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"SpeedButton7", K::Button, "GroupBox5", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label21", K::Label, "GroupBox5", 578, 66, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label22", K::Label, "GroupBox5", 578, 126, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Label23", K::Label, "GroupBox5", 578, 186, 11, 22, u"3", clGrayText, -19, false, {}, -1, None},
        {"RadioButton1", K::Radio, "GroupBox5", 590, 70, 113, 17, u"", clRed, -19, true, {}, 0, Clicks},
        {"RadioButton2", K::Radio, "GroupBox5", 590, 130, 113, 17, u"", clGreen, -19, true, {}, 1, Clicks},
        {"RadioButton3", K::Radio, "GroupBox5", 590, 190, 113, 17, u"", clRed, -19, true, {}, 2, Clicks},
        {"Label7", K::Label, "GroupBox6", 5, 24, 742, 22, u"Определите эксцентриситет эллипса и большую полуось, результаты введите в поля", clGrayText, -19, false, {}, -1, None},
        {"SpeedButton8", K::Button, "GroupBox6", 720, 70, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"SpeedButton9", K::Button, "GroupBox6", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Shape2", K::Shape, "GroupBox6", 518, 70, 120, 32, u"", clGrayText, -19, false, clGrayText, -1, RoundRect},
        {"Image1", K::Image, "GroupBox6", 16, 50, 315, 170, u"", clGrayText, -19, false, {}, -1, AutoSize},
        {"Shape3", K::Shape, "GroupBox6", 518, 110, 120, 32, u"", clGrayText, -19, false, clGrayText, -1, RoundRect},
        {"Label8", K::Label, "GroupBox6", 644, 118, 23, 22, u"см", clGrayText, -19, false, {}, -1, None},
        {"SpeedButton10", K::Button, "GroupBox6", 720, 110, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label9", K::Label, "GroupBox6", 476, 78, 27, 22, u"е =", clGrayText, -19, false, {}, -1, None},
        {"Label10", K::Label, "GroupBox6", 476, 118, 26, 22, u"а =", clGrayText, -19, false, {}, -1, None},
        {"Edit1", K::Edit, "GroupBox6", 520, 72, 110, 28, u"", clGrayText, -19, true, {}, 0, Field | Keys},
        {"Edit2", K::Edit, "GroupBox6", 520, 112, 110, 28, u"", clGrayText, -19, true, {}, 1, Field | Keys},
        {"GroupBox2", K::Box, "Form1", 5, 5, 0, 524, u"", clGrayText, -19, false, {}, 2, OwnBackground},
        {"Label11", K::Label, "GroupBox2", 8, 10, 59, 22, u"I закон", clRed, -19, true, {}, -1, Transparent},
        {"Image3", K::Image, "GroupBox2", 880, 52, 280, 173, u"", clGrayText, -19, false, {}, -1, AutoSize},
        {"GroupBox7", K::Box, "GroupBox2", 5, 40, 868, 233, u"задание 1", clGrayText, -19, false, {}, 0, None},
        {"GroupBox8", K::Box, "GroupBox2", 5, 280, 868, 233, u"задание 2", clGrayText, -19, false, {}, 1, None},
        {"Label12", K::Label, "GroupBox7", 5, 24, 529, 22, u"Выбери правильную формулировку первого закона Zozaroа", clGrayText, -19, false, {}, -1, None},
        {"Label13", K::Label, "GroupBox7", 5, 56, 526, 44, u"1. орбита каждой планеты есть эллипс, в одном из фокусов которого находится Солнце.", clTeal, -19, true, {}, -1, WordWrap},
        {"Label14", K::Label, "GroupBox7", 5, 116, 526, 44, u"2. орбита каждой планеты есть эллипс, в одном из фокусов которого находится Земля.", clTeal, -19, true, {}, -1, WordWrap},
        {"SpeedButton11", K::Button, "GroupBox7", 720, 69, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"Shape_z21", K::Shape, "GroupBox7", 588, 69, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape_z22", K::Shape, "GroupBox7", 588, 129, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"SpeedButton12", K::Button, "GroupBox7", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label15", K::Label, "GroupBox7", 578, 66, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label20", K::Label, "GroupBox7", 578, 126, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"RadioButton4", K::Radio, "GroupBox7", 590, 70, 113, 17, u"", clRed, -19, true, {}, 0, Clicks},
        {"RadioButton5", K::Radio, "GroupBox7", 590, 130, 113, 17, u"", clGreen, -19, true, {}, 1, Clicks},
        {"Label16", K::Label, "GroupBox8", 5, 24, 449, 22, u"Укажите правильное изображение орбиты планеты", clGrayText, -19, false, {}, -1, None},
        {"SpeedButton13", K::Button, "GroupBox8", 720, 69, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"Shape4", K::Shape, "GroupBox8", 588, 69, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape5", K::Shape, "GroupBox8", 588, 129, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape6", K::Shape, "GroupBox8", 588, 189, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"SpeedButton14", K::Button, "GroupBox8", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label24", K::Label, "GroupBox8", 578, 66, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label25", K::Label, "GroupBox8", 578, 126, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Label26", K::Label, "GroupBox8", 578, 186, 11, 22, u"3", clGrayText, -19, false, {}, -1, None},
        {"Image4", K::Image, "GroupBox8", 16, 56, 420, 169, u"", clGrayText, -19, false, {}, -1, AutoSize},
        {"Label17", K::Label, "GroupBox8", 18, 66, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label18", K::Label, "GroupBox8", 170, 90, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Label19", K::Label, "GroupBox8", 300, 66, 11, 22, u"3", clGrayText, -19, false, {}, -1, None},
        {"RadioButton6", K::Radio, "GroupBox8", 590, 70, 113, 17, u"", clRed, -19, true, {}, 0, Clicks},
        {"RadioButton7", K::Radio, "GroupBox8", 590, 130, 113, 17, u"", clGreen, -19, true, {}, 1, Clicks},
        {"RadioButton8", K::Radio, "GroupBox8", 590, 190, 113, 17, u"", clRed, -19, true, {}, 2, Clicks},
        {"GroupBox3", K::Box, "Form1", 5, 5, 0, 524, u"", clGrayText, -19, false, {}, 3, OwnBackground},
        {"Label27", K::Label, "GroupBox3", 8, 10, 65, 22, u"II закон", clRed, -19, true, {}, -1, Transparent},
        {"Image5", K::Image, "GroupBox3", 888, 50, 280, 159, u"", clGrayText, -19, false, {}, -1, AutoSize},
        {"GroupBox9", K::Box, "GroupBox3", 5, 40, 868, 233, u"задание 1", clGrayText, -19, false, {}, 0, None},
        {"GroupBox10", K::Box, "GroupBox3", 5, 272, 868, 233, u"задание 2", clGrayText, -19, false, {}, 1, None},
        {"Label28", K::Label, "GroupBox9", 5, 24, 552, 22, u"Выберите правильную формулировку второго закона Zozaroа:", clGrayText, -19, false, {}, -1, None},
        {"Label29", K::Label, "GroupBox9", 5, 56, 547, 44, u"1. Радиус-вектор каждой планеты описывает за равное время разные площади", clTeal, -19, true, {}, -1, WordWrap},
        {"Label30", K::Label, "GroupBox9", 5, 116, 547, 44, u"2. Радиус-вектор каждой планеты описывает за равное время равные площади", clTeal, -19, true, {}, -1, WordWrap},
        {"Label31", K::Label, "GroupBox9", 5, 176, 546, 44, u"3. Радиус-вектор каждой планеты описывает за разное время равные площади", clTeal, -19, true, {}, -1, WordWrap},
        {"SpeedButton15", K::Button, "GroupBox9", 720, 69, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"Shape7", K::Shape, "GroupBox9", 588, 69, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape8", K::Shape, "GroupBox9", 588, 129, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape9", K::Shape, "GroupBox9", 588, 189, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"SpeedButton16", K::Button, "GroupBox9", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label32", K::Label, "GroupBox9", 578, 66, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label33", K::Label, "GroupBox9", 578, 126, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Label34", K::Label, "GroupBox9", 578, 186, 11, 22, u"3", clGrayText, -19, false, {}, -1, None},
        {"RadioButton9", K::Radio, "GroupBox9", 590, 70, 113, 17, u"", clRed, -19, true, {}, 0, Clicks},
        {"RadioButton10", K::Radio, "GroupBox9", 590, 130, 113, 17, u"", clGreen, -19, true, {}, 1, Clicks},
        {"RadioButton11", K::Radio, "GroupBox9", 590, 190, 113, 17, u"", clRed, -19, true, {}, 2, Clicks},
        {"Label35", K::Label, "GroupBox10", 5, 24, 480, 22, u"Укажите верную иллюстрацию второго закона Zozaroа", clGrayText, -19, false, {}, -1, None},
        {"SpeedButton17", K::Button, "GroupBox10", 720, 70, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"SpeedButton18", K::Button, "GroupBox10", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label37", K::Label, "GroupBox10", 20, 94, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label38", K::Label, "GroupBox10", 268, 94, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Image6", K::Image, "GroupBox10", 8, 96, 466, 125, u"", clGrayText, -19, false, {}, -1, Transparent | AutoSize},
        {"Label39", K::Label, "GroupBox10", 578, 66, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label40", K::Label, "GroupBox10", 578, 126, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Shape10", K::Shape, "GroupBox10", 588, 129, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape11", K::Shape, "GroupBox10", 588, 69, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"RadioButton12", K::Radio, "GroupBox10", 590, 70, 113, 17, u"", clRed, -19, true, {}, 0, Clicks},
        {"RadioButton13", K::Radio, "GroupBox10", 590, 130, 113, 17, u"", clGreen, -19, true, {}, 1, Clicks},
        {"GroupBox4", K::Box, "Form1", 5, 5, 0, 524, u"", clGrayText, -19, false, {}, 4, OwnBackground},
        {"Label36", K::Label, "GroupBox4", 8, 10, 76, 22, u"III закон ", clRed, -19, true, {}, -1, Transparent},
        {"Image7", K::Image, "GroupBox4", 888, 50, 280, 167, u"", clGrayText, -19, false, {}, -1, Transparent | AutoSize},
        {"GroupBox11", K::Box, "GroupBox4", 5, 40, 868, 233, u"задание 1", clGrayText, -19, false, {}, 0, None},
        {"GroupBox12", K::Box, "GroupBox4", 5, 272, 868, 233, u"задание 2", clGrayText, -19, false, {}, 1, None},
        {"Label41", K::Label, "GroupBox11", 5, 24, 560, 22, u"Выберите правильную формулировку третьего закона Zozaroа:", clGrayText, -19, false, {}, -1, None},
        {"SpeedButton19", K::Button, "GroupBox11", 720, 69, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"Shape12", K::Shape, "GroupBox11", 588, 69, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape13", K::Shape, "GroupBox11", 588, 129, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape14", K::Shape, "GroupBox11", 588, 189, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"SpeedButton20", K::Button, "GroupBox11", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label45", K::Label, "GroupBox11", 578, 66, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"Label46", K::Label, "GroupBox11", 578, 126, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Label47", K::Label, "GroupBox11", 578, 186, 11, 22, u"3", clGrayText, -19, false, {}, -1, None},
        {"Image9", K::Image, "GroupBox11", 16, 98, 454, 119, u"", clGrayText, -19, false, {}, -1, Transparent | AutoSize},
        {"Label42", K::Label, "GroupBox11", 324, 78, 11, 22, u"3", clGrayText, -19, false, {}, -1, None},
        {"Label43", K::Label, "GroupBox11", 172, 78, 11, 22, u"2", clGrayText, -19, false, {}, -1, None},
        {"Label44", K::Label, "GroupBox11", 20, 78, 11, 22, u"1", clGrayText, -19, false, {}, -1, None},
        {"RadioButton14", K::Radio, "GroupBox11", 590, 70, 113, 17, u"", clRed, -19, true, {}, 0, Clicks},
        {"RadioButton15", K::Radio, "GroupBox11", 590, 130, 113, 17, u"", clGreen, -19, true, {}, 1, Clicks},
        {"RadioButton16", K::Radio, "GroupBox11", 590, 190, 113, 17, u"", clRed, -19, true, {}, 2, Clicks},
        {"Label48", K::Label, "GroupBox12", 5, 24, 706, 22, u"Возможно ли существование небесного тела со следующими характеристиками:", clGrayText, -19, false, {}, -1, None},
        {"SpeedButton21", K::Button, "GroupBox12", 720, 70, 120, 25, u"проверить", clGrayText, -19, false, {}, -1, Clicks},
        {"SpeedButton22", K::Button, "GroupBox12", 720, 189, 120, 25, u"повторить", clGrayText, -19, false, {}, -1, Clicks},
        {"Label49", K::Label, "GroupBox12", 332, 142, 28, 22, u"нет", clGrayText, -19, false, {}, -1, None},
        {"Label50", K::Label, "GroupBox12", 20, 70, 410, 36, u"Т = 8 лет;          а = 4 а.е.   ?", clNavy, -32, true, {}, -1, None},
        {"Label51", K::Label, "GroupBox12", 34, 142, 21, 22, u"да", clGrayText, -19, false, {}, -1, None},
        {"Shape15", K::Shape, "GroupBox12", 60, 145, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"Shape16", K::Shape, "GroupBox12", 364, 145, 120, 20, u"", clGrayText, -19, false, clWhite, -1, RoundRect},
        {"RadioButton17", K::Radio, "GroupBox12", 366, 146, 113, 17, u"", clGreen, -19, true, {}, 0, Clicks},
        {"RadioButton18", K::Radio, "GroupBox12", 62, 146, 113, 17, u"", clRed, -19, true, {}, 1, Clicks},
    };
    return rows;
}

// The components of the window's frame, navigation bar and start page.
const std::vector<std::string> kFrameAndStartPageNames = {
    "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "Shape_1",    "Shape_2",    "Shape_3",
    "Shape_4",      "SpeedButton6", "GroupBox0",    "XPManifest1",  "SpeedButton0", "Img_fon", "Shape1",
    "Img_kepler",   "Label1",       "Lbl_zagol",
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Expected. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const Expected& row, std::ostream* os) { *os << row.Name; }

// Brings component names to UTF-8, the form in which the rows and the widgets' object names are
// compared. It takes a reference, so a pointer must be checked for null before it is passed on.
std::string NameOf(const TComponent& c) { return ToUtf8(c.Name()); }

// Every control below the window, by name, as the control tree holds them.
void Collect(const TWinControl& parent, std::multimap<std::string, TControl*>& out)
{
    // Depth first, each control before its own children. The parent passed in is not recorded,
    // which is why the window itself cannot be found by name in the result.
    for (TControl* child : parent.Controls()) {
        // A multimap keeps both controls when two share a name; a plain map would drop the second
        // and hide the clash.
        out.emplace(NameOf(*child), child);
        // Only windowed controls have children, so labels, images, shapes and speed buttons end
        // the descent.
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) Collect(*windowed, out);
    }
}

// Takes a snapshot of the control tree for the tests below. SetUp fills it once for each test, so
// controls created later in a test would not appear in it.
class SectionLayoutTest : public FormTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the walk on the next line starts from the form it
        // provides.
        FormTest::SetUp();
        Collect(*form, controls);
    }

    // Returns the control only if exactly one has the name. None and several both give nullptr, so
    // a caller's null check also catches a duplicate: with two entries for "Label2", the step past
    // the first does not reach the end of the range.
    TControl* Find(const std::string& name) const
    {
        const auto [first, last] = controls.equal_range(name);
        // The empty range must be tested first, because stepping on from first is valid only when
        // it points at an entry.
        if (first == last || std::next(first) != last) return nullptr;
        return first->second;
    }

    // The pointers are borrowed from the form and are good only as long as its controls live.
    std::multimap<std::string, TControl*> controls;
};

// Adds the row parameter to the same fixture, so each row becomes a test of its own with a freshly
// collected tree, and one wrong control does not keep the others from being checked. Tests of the
// whole table stay on the base fixture, which takes no parameter.
class SectionRowTest : public SectionLayoutTest, public ::testing::WithParamInterface<Expected> {};

// The casts also accept classes derived from the expected one, and a null control matches no kind.
bool IsKind(TControl* c, K kind)
{
    switch (kind) {
    case K::Box: return dynamic_cast<TGroupBox*>(c) != nullptr;
    case K::Label: return dynamic_cast<TLabel*>(c) != nullptr;
    case K::Image: return dynamic_cast<TImage*>(c) != nullptr;
    case K::Shape: return dynamic_cast<TShape*>(c) != nullptr;
    case K::Button: return dynamic_cast<TSpeedButton*>(c) != nullptr;
    case K::Radio: return dynamic_cast<TRadioButton*>(c) != nullptr;
    case K::Edit: return dynamic_cast<TEdit*>(c) != nullptr;
    }
    // Reached only by a value outside the cases. Leaving out a default label lets the compiler
    // warn when a new kind has no case.
    return false;
}

// Compares one control with its row, first what all kinds share and then what belongs to its
// class. ASSERT is used where later lines depend on the result, EXPECT elsewhere, so that a single
// run reports as many differences of a control as possible.
TEST_P(SectionRowTest, ControlMatchesItsRow)
{
    const Expected& row = GetParam();
    TControl* c = Find(row.Name);
    ASSERT_NE(c, nullptr) << "no single control named " << row.Name;
    // The class has to be settled before the blocks below, which are entered by cast: a control of
    // the wrong class would skip its own block without a failure.
    ASSERT_TRUE(IsKind(c, row.Kind));
    // The parent is dereferenced in the next line and again for the widget check, hence the stop
    // here.
    ASSERT_NE(c->Parent(), nullptr);
    EXPECT_EQ(NameOf(*c->Parent()), row.Parent);

    // Place and size, as properties and as the backing widget's geometry in the parent.
    EXPECT_EQ(QRect(c->Left(), c->Top(), c->Width(), c->Height()), QRect(row.Left, row.Top, row.Width, row.Height));
    EXPECT_EQ(c->Widget()->geometry(), QRect(row.Left, row.Top, row.Width, row.Height));
    // A widget's geometry is relative to its parent widget, so the rectangle above proves the
    // place only together with this check.
    EXPECT_EQ(c->Widget()->parentWidget(), c->Parent()->Widget());

    // The UTF-8 comparison gives a readable message; the next one settles equality on the original
    // units.
    EXPECT_EQ(ToUtf8(c->Caption()), ToUtf8(row.Caption)) << "text of " << row.Name;
    EXPECT_TRUE(c->Caption() == row.Caption) << "text of " << row.Name << " differs in its UTF-16 units";

    // Face and style are the same for all rows, so they are constants here and not columns of the
    // table.
    EXPECT_EQ(c->Font().Name, std::u16string_view(u"Arial"));
    EXPECT_EQ(c->Font().Color, row.FontColor);
    EXPECT_EQ(c->Font().Height, row.FontHeight);
    EXPECT_EQ(c->Font().Style, TFontStyle::Regular);
    // The flag is compared apart from the font's values, since an own font may equal the inherited
    // one, as in both edit fields.
    EXPECT_EQ(c->ParentFont(), !row.OwnFont);

    // Shows only that some handler is bound or that none is, not which one. For the numeric task,
    // NumericTaskControlsReachTheirHandlers below shows by effect that the right ones are reached.
    EXPECT_EQ(static_cast<bool>(c->OnClick), (row.Flags & Clicks) != 0) << "OnClick binding";

    if (auto* shape = dynamic_cast<TShape*>(c)) {
        // Stops before the optional is dereferenced. The fill has no column because it is white in
        // all shapes as loaded; only the frame's colour differs, white for the answer options and
        // grey for the two numeric fields.
        ASSERT_TRUE(row.Pen.has_value());
        EXPECT_EQ(shape->Pen().Color(), *row.Pen);
        EXPECT_EQ(shape->Brush().Color(), clWhite);
        EXPECT_EQ(shape->Shape(), (row.Flags & RoundRect) ? TShapeType::stRoundRect : TShapeType::stRectangle);
    }
    if (auto* label = dynamic_cast<TLabel*>(c)) {
        EXPECT_EQ(label->Transparent(), (row.Flags & Transparent) != 0);
        EXPECT_EQ(label->WordWrap(), (row.Flags & WordWrap) != 0);
    }
    if (auto* image = dynamic_cast<TImage*>(c)) {
        EXPECT_EQ(image->Transparent(), (row.Flags & Transparent) != 0);
        EXPECT_EQ(image->AutoSize(), (row.Flags & AutoSize) != 0);
        // The picture itself has the stored size, so AutoSize keeps the row's size.
        EXPECT_EQ(image->Picture().Width(), row.Width);
        EXPECT_EQ(image->Picture().Height(), row.Height);
    }
    // Windowed controls have a real tab order. For the others the row itself is checked: it must
    // say -1, as the speed buttons' rows do, being drawn controls.
    if (auto* windowed = dynamic_cast<TWinControl*>(c)) EXPECT_EQ(windowed->TabOrder(), row.TabOrder);
    else EXPECT_EQ(row.TabOrder, -1);
    if (auto* box = dynamic_cast<TGroupBox*>(c)) {
        // OwnBackground is the negation of ParentBackground: the four pages carry it, the task
        // boxes inside them do not. The colour on the next line is white for both.
        EXPECT_EQ(box->ParentBackground(), (row.Flags & OwnBackground) == 0);
        EXPECT_EQ(box->BackgroundColor(), clWhite);
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(c)) {
        // No answer is preselected on any page, so this has no column in the table.
        EXPECT_FALSE(radio->Checked());
        EXPECT_FALSE(radio->IsTabStop()) << "an unchecked option is no tab stop";
    }
    if (auto* edit = dynamic_cast<TEdit*>(c)) {
        // The flag stands for the fixed set of values checked below, so an edit row without it is
        // an error in the table.
        ASSERT_TRUE(row.Flags & Field);
        EXPECT_EQ(edit->MaxLength(), 5);
        EXPECT_EQ(edit->Color(), clWhite);
        EXPECT_EQ(edit->Text(), u"");
        // The cast gives null if the backing widget is not a line edit, and the check after it
        // stops the test before hasFrame is called.
        auto* line = qobject_cast<QLineEdit*>(edit->Widget());
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->hasFrame()) << "the field has no border of its own";
        EXPECT_TRUE(static_cast<bool>(edit->OnKeyPress)) << "OnKeyPress binding";
    }
}

// Names each test after its control, for example
// SectionPages/SectionRowTest.ControlMatchesItsRow/Edit1, where the default would be a running
// number. GoogleTest rejects duplicate names and unsuitable characters, so the rows' names must
// respect that.
INSTANTIATE_TEST_SUITE_P(SectionPages, SectionRowTest, ::testing::ValuesIn(SectionRows()),
                         [](const ::testing::TestParamInfo<Expected>& param) { return std::string(param.param.Name); });

// Within each parent the controls are created in the rows' order. The drawn ones paint
// in that order, a later one over an earlier one, and the windowed ones lie above them
// all, again in that order.
TEST_F(SectionLayoutTest, ChildrenAreCreatedAndStackedInRowOrder)
{
    // Groups the names by parent. Appending keeps the rows' order within each group, and that
    // order is what is compared; the order of the parents themselves does not matter.
    std::map<std::string, std::vector<std::string>> expected;
    for (const Expected& row : SectionRows()) expected[row.Parent].push_back(row.Name);
    for (const auto& [parentName, names] : expected) {
        SCOPED_TRACE(parentName);
        // The window is not in the collected map, so it is taken from the form directly. For the
        // others a failed lookup passes through the cast as null and is caught by the next line.
        const TWinControl* parent = parentName == "Form1" ? form : dynamic_cast<TWinControl*>(Find(parentName));
        ASSERT_NE(parent, nullptr);
        const std::set<std::string> listed(names.begin(), names.end());

        std::vector<std::string> created;
        // Drops children that have no row. This matters for the window, which also holds the
        // navigation bar and the start page: of its children only the four pages remain.
        for (TControl* child : parent->Controls())
            if (listed.count(NameOf(*child))) created.push_back(NameOf(*child));
        EXPECT_EQ(created, names);
        if (parentName == "Form1") continue; // the window's other children are another table's

        // Unlisted children were filtered out above, so comparing the names alone would not reveal
        // an extra one; the unfiltered count does.
        EXPECT_EQ(created.size(), parent->Controls().size()) << "controls that no row gives";
        // Two passes over the same names put the drawn controls first and the windowed ones after
        // them, each group in row order. In the present rows the windowed children already come
        // last in each box, so the result equals the row order; a label added after RadioButton3
        // would move in front of RadioButton1.
        std::vector<std::string> drawnThenWindowed;
        for (const std::string& name : names)
            if (!Find(name)->IsWindowed()) drawnThenWindowed.push_back(name);
        for (const std::string& name : names)
            if (Find(name)->IsWindowed()) drawnThenWindowed.push_back(name);
        std::vector<std::string> stacked; // bottom to top
        // Qt keeps sibling widgets in this list in stacking order, the lowest first. The list can
        // also hold objects that are not widgets, and the cast leaves those out.
        for (QObject* child : parent->Widget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && listed.count(w->objectName().toStdString())) stacked.push_back(w->objectName().toStdString());
        }
        EXPECT_EQ(stacked, drawnThenWindowed);
    }
}

// Compares the full set of names in both directions, and checks that name, owner and backing
// widget agree for each control.
TEST_F(SectionLayoutTest, AllComponentsExistWithTheirNames)
{
    std::vector<std::string> expected = kFrameAndStartPageNames;
    for (const Expected& row : SectionRows()) expected.push_back(row.Name);
    const std::set<std::string> names(expected.begin(), expected.end());
    // The set swallows repeated names, so a smaller size means that a name stands twice in the
    // tables.
    ASSERT_EQ(names.size(), expected.size()) << "a name is listed twice";
    // 17 names of the frame and start page plus 127 rows. The fixed number catches a row that was
    // dropped by accident, and it has to change when a component is added or removed.
    ASSERT_EQ(names.size(), 144u);

    EXPECT_EQ(NameOf(*form), "Form1");
    // This component is not a control and does not appear in the collected tree, so it is checked
    // through the form's member.
    ASSERT_NE(form->XPManifest1, nullptr);
    EXPECT_EQ(NameOf(*form->XPManifest1), "XPManifest1");
    EXPECT_EQ(form->XPManifest1->Owner(), form);

    std::set<std::string> found;
    for (const auto& [name, control] : controls) {
        // Equal names arrive one after the other from the multimap, and the second insertion
        // reports false.
        EXPECT_TRUE(found.insert(name).second) << name << " is used twice";
        EXPECT_EQ(control->Widget()->objectName().toStdString(), name);
        // Owner and parent are different relations: Edit1 lies in GroupBox6, yet the form owns it
        // like all the others.
        EXPECT_EQ(control->Owner(), form) << name;
    }
    // Added by hand, since the walk over the controls cannot meet it and the expected set contains
    // it.
    found.insert("XPManifest1");
    EXPECT_EQ(found, names);
    for (const std::string& name : names) {
        if (name == "XPManifest1") continue;
        // The search goes through all levels below the window, so it also finds a stray widget of
        // the same name that no control in the tree stands for.
        EXPECT_EQ(form->Widget()->findChildren<QWidget*>(QString::fromStdString(name)).size(), 1) << name;
    }
}

// The numeric task's fields and buttons reach their own handlers: each field filters its
// characters and holds at most five, each check colours its own frame, and the repeat
// button clears both.
TEST_F(SectionLayoutTest, NumericTaskControlsReachTheirHandlers)
{
    // Opens the ellipse page, which is loaded with width 0; its fields and buttons can be used
    // only after this.
    Click(form->SpeedButton0);
    form->Edit1->SetFocus();
    // The x is refused by the field's handler and the five digits then fill the limit of 5. Had
    // the x been accepted, the field would hold "x5555".
    Type("x55555");
    EXPECT_EQ(form->Edit1->Text(), u"55555") << "a letter got through, or a sixth character";
    form->Edit2->SetFocus();
    Type("y5");
    EXPECT_EQ(form->Edit2->Text(), u"5");

    // Checks the second field while the first holds a wrong value. Only Shape3 may change; a
    // button bound to the other field's handler would colour Shape2 instead.
    Click(form->SpeedButton10);
    EXPECT_EQ(form->Shape3->Pen().Color(), clLime);
    EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText);
    // 55555 is not the answer for the first field, so its frame turns red, while the earlier
    // verdict on the second stays.
    Click(form->SpeedButton8);
    EXPECT_EQ(form->Shape2->Pen().Color(), clRed);
    EXPECT_EQ(form->Shape3->Pen().Color(), clLime);

    // One click empties both fields and gives both frames back the grey they have in their rows,
    // whether the verdict was right or wrong.
    Click(form->SpeedButton9);
    EXPECT_EQ(form->Edit1->Text(), u"");
    EXPECT_EQ(form->Edit2->Text(), u"");
    EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText);
    EXPECT_EQ(form->Shape3->Pen().Color(), clGrayText);
}

} // namespace
