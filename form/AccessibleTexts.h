// What a screen reader says where the meaning of a control comes from the layout: which
// label names which page, task, option or field, what each picture shows, and the order
// in which the keyboard visits the controls when assistive technology is on. Like the
// layout tables, rows name controls by pointers to the form's members.
//
// Contents: the row types; pages and tasks; spoken forms; options; fields; pictures;
// keyboard order; ApplyAccessibleTexts.
#pragma once

#include <utility>
#include <variant>
#include <vector>

#include "form/Layout.h"

template <class F>
struct TitledBy {
    TGroupBox* F::*Box;
    TLabel* F::*Label; // a page's title is its name; a task is named by its caption and question
};

template <class F>
struct OptionText {
    TRadioButton* F::*Option;
    TLabel* F::*Name;              // the number or word beside the option
    TLabel* F::*Statement = nullptr; // the numbered statement, where the task has them
    StringView Drawing = {};       // else the drawing or formula that the option stands for
};

// What a Russian voice should say for a caption it misreads (Roman numerals it takes for
// English letters); the caption shown stays as it is.
template <class F>
struct SpokenCaption {
    std::variant<TSpeedButton* F::*, TLabel* F::*> Control;
    StringView Spoken;
};

template <class F>
struct FieldText {
    TEdit* F::*Field;
    TLabel* F::*Name;
};

template <class F>
struct PictureText {
    TImage* F::*Picture;
    StringView Description;
};

template <class F>
using KeyboardStop = std::variant<TSpeedButton* F::*, TRadioButton* F::*, TEdit* F::*>;

// ---- pages and tasks -----------------------------------------------------------------

template <class F>
inline constexpr TitledBy<F> PageTitles[] = {
    {&F::GroupBox0, &F::Lbl_zagol},
    {&F::GroupBox1, &F::Label2},
    {&F::GroupBox2, &F::Label11},
    {&F::GroupBox3, &F::Label27},
    {&F::GroupBox4, &F::Label36},
};

template <class F>
inline constexpr TitledBy<F> TaskQuestions[] = {
    {&F::GroupBox5, &F::Label3},  {&F::GroupBox6, &F::Label7},   {&F::GroupBox7, &F::Label12},
    {&F::GroupBox8, &F::Label16}, {&F::GroupBox9, &F::Label28},  {&F::GroupBox10, &F::Label35},
    {&F::GroupBox11, &F::Label41}, {&F::GroupBox12, &F::Label48},
};

// ---- spoken forms --------------------------------------------------------------------

template <class F>
inline constexpr SpokenCaption<F> SpokenCaptions[] = {
    {&F::SpeedButton2, u"первый закон"}, {&F::SpeedButton3, u"второй закон"}, {&F::SpeedButton4, u"третий закон"},
    {&F::Label11, u"первый закон"},      {&F::Label27, u"второй закон"},      {&F::Label36, u"третий закон"},
};

// Latin letters in a shown text, as a Russian voice reads them when written in Cyrillic.
inline constexpr std::pair<StringView, StringView> SpokenLetters[] = {
    {u"F1", u"Ф1"}, {u"F2", u"Ф2"}, {u"Zozaro", u"Зозаро"}, {u"Rovizu Vodovo", u"Ровизу Водово"},
};

inline String SpokenText(StringView shown)
{
    String spoken(shown);
    for (const auto& [latin, cyrillic] : SpokenLetters)
        for (size_t at = spoken.find(latin); at != String::npos; at = spoken.find(latin, at + cyrillic.size()))
            spoken.replace(at, latin.size(), cyrillic);
    return spoken;
}

// A numbered statement as an option's description: without the number, which the
// option's name says already.
inline String SpokenStatement(StringView statement)
{
    const size_t numberEnd = statement.find(u". ");
    if (numberEnd != StringView::npos && numberEnd > 0 && numberEnd <= 2) statement.remove_prefix(numberEnd + 2);
    return SpokenText(statement);
}

// Every drawn control below `parent` (a text, a button) that is not named otherwise and
// whose caption has Latin letters is named by its spoken form. A text named so offers a
// reader no text of its own to review, so the reader says the name there as well.
inline void NameBySpokenText(const TWinControl& parent)
{
    for (TControl* control : parent.Controls()) {
        if (const auto* box = dynamic_cast<const TWinControl*>(control)) {
            NameBySpokenText(*box);
            continue;
        }
        if (!control->AccessibleName().empty()) continue;
        const String spoken = SpokenText(control->Caption());
        if (spoken != control->Caption()) control->SetAccessibleName(spoken);
    }
}

// ---- options -------------------------------------------------------------------------

template <class F>
inline constexpr OptionText<F> OptionTexts[] = {
    // Ellipse, task 1: the numbered statements.
    {&F::RadioButton1, &F::Label21, &F::Label4},
    {&F::RadioButton2, &F::Label22, &F::Label5},
    {&F::RadioButton3, &F::Label23, &F::Label6},
    // First law, task 1.
    {&F::RadioButton4, &F::Label15, &F::Label13},
    {&F::RadioButton5, &F::Label20, &F::Label14},
    // First law, task 2: the three orbit drawings.
    {&F::RadioButton6, &F::Label24, nullptr, u"рисунок: Солнце в центре орбиты"},
    {&F::RadioButton7, &F::Label25, nullptr, u"рисунок: Солнце немного смещено от центра вдоль длинной оси орбиты"},
    {&F::RadioButton8, &F::Label26, nullptr, u"рисунок: Солнце сильно смещено от центра, почти к самой орбите"},
    // Second law, task 1.
    {&F::RadioButton9, &F::Label32, &F::Label29},
    {&F::RadioButton10, &F::Label33, &F::Label30},
    {&F::RadioButton11, &F::Label34, &F::Label31},
    // Second law, task 2: the two drawings of areas.
    {&F::RadioButton12, &F::Label39, nullptr, u"рисунок: у ближнего к Солнцу конца орбиты сектор короткий и широкий, у дальнего длинный и узкий"},
    {&F::RadioButton13, &F::Label40, nullptr, u"рисунок: у ближнего к Солнцу конца орбиты сектор узкий, у дальнего широкий и заметно больше"},
    // Third law, task 1: the three formulas.
    {&F::RadioButton14, &F::Label45, nullptr, u"формула: Т1 в квадрате, делённое на Т2 в квадрате, равно а2 в кубе, делённому на а1 в кубе"},
    {&F::RadioButton15, &F::Label46, nullptr, u"формула: Т1 в кубе, делённое на Т2 в кубе, равно а1 в квадрате, делённому на а2 в квадрате"},
    {&F::RadioButton16, &F::Label47, nullptr, u"формула: Т1 в квадрате, делённое на Т2 в квадрате, равно а1 в кубе, делённому на а2 в кубе"},
    // Third law, task 2: "да" on the left, "нет" on the right.
    {&F::RadioButton18, &F::Label51},
    {&F::RadioButton17, &F::Label49},
};

// ---- fields --------------------------------------------------------------------------

template <class F>
inline constexpr FieldText<F> FieldTexts[] = {
    {&F::Edit1, &F::Label9},
    {&F::Edit2, &F::Label10},
};

// ---- pictures ------------------------------------------------------------------------

template <class F>
inline constexpr PictureText<F> PictureTexts[] = {
    {&F::Img_fon, u"Космическая панорама: планеты, светлые полосы орбит и яркое Солнце на фоне звёзд"},
    {&F::Img_kepler, u"Портрет учёного на тёмном фоне"},
    {&F::Image2, u"Построение эллипса нитью: две булавки в фокусах, карандаш натягивает нить и чертит эллипс"},
    {&F::Image1, u"Эллипс на клетчатой бумаге. Масштаб: две клетки — 1 см. Длинная ось эллипса — 20 клеток, короткая — 12 клеток, "
                 u"расстояние между фокусами Ф1 и Ф2 — 16 клеток"},
    {&F::Image3, u"Планетная система: Солнце в центре, вложенные эллиптические орбиты с планетами и полоса астероидов"},
    {&F::Image4, u"Три рисунка орбиты планеты с номерами 1, 2 и 3: на рисунке 1 Солнце в центре орбиты, на рисунке 2 "
                 u"немного смещено от центра вдоль длинной оси, на рисунке 3 сильно смещено, почти к самой орбите"},
    {&F::Image5, u"Эллиптическая орбита планеты вокруг Солнца; от Солнца к планете закрашен сектор"},
    {&F::Image6, u"Два рисунка с номерами 1 и 2: эллиптическая орбита, Солнце левее центра, от Солнца закрашены два сектора, "
                 u"у ближнего и у дальнего конца орбиты. На рисунке 1 ближний сектор короткий и широкий, дальний длинный и "
                 u"узкий; на рисунке 2 ближний сектор узкий, дальний широкий и заметно больше"},
    {&F::Image7, u"Схема Солнечной системы: Солнце и планеты на круговых орбитах"},
    {&F::Image9, u"Три формулы с номерами 1, 2 и 3. Формула 1: Т1 в квадрате, делённое на Т2 в квадрате, равно а2 в кубе, "
                 u"делённому на а1 в кубе. Формула 2: Т1 в кубе, делённое на Т2 в кубе, равно а1 в квадрате, делённому на а2 "
                 u"в квадрате. Формула 3: Т1 в квадрате, делённое на Т2 в квадрате, равно а1 в кубе, делённому на а2 в кубе"},
};

// ---- keyboard order ------------------------------------------------------------------

// Page by page in reading order: each task's options, then its buttons; the numeric
// task's fields each before its own check. The navigation bar comes last.
template <class F>
inline constexpr KeyboardStop<F> KeyboardOrder[] = {
    // Start page.
    &F::SpeedButton0,
    // Ellipse page.
    &F::RadioButton1, &F::RadioButton2, &F::RadioButton3, &F::SpeedButton5, &F::SpeedButton7,
    &F::Edit1, &F::SpeedButton8, &F::Edit2, &F::SpeedButton10, &F::SpeedButton9,
    // First-law page.
    &F::RadioButton4, &F::RadioButton5, &F::SpeedButton11, &F::SpeedButton12,
    &F::RadioButton6, &F::RadioButton7, &F::RadioButton8, &F::SpeedButton13, &F::SpeedButton14,
    // Second-law page.
    &F::RadioButton9, &F::RadioButton10, &F::RadioButton11, &F::SpeedButton15, &F::SpeedButton16,
    &F::RadioButton12, &F::RadioButton13, &F::SpeedButton17, &F::SpeedButton18,
    // Third-law page; "да" stands left of "нет".
    &F::RadioButton14, &F::RadioButton15, &F::RadioButton16, &F::SpeedButton19, &F::SpeedButton20,
    &F::RadioButton18, &F::RadioButton17, &F::SpeedButton21, &F::SpeedButton22,
    // Navigation bar and "выход".
    &F::SpeedButton1, &F::SpeedButton2, &F::SpeedButton3, &F::SpeedButton4, &F::SpeedButton6,
};

// ---- ApplyAccessibleTexts ------------------------------------------------------------

// Hands the tables to the built window: a page's title label and a field's label are
// tied to what they name (a screen reader reads the label's text as its name, and the two
// side by side); the verdicts that change follow through the controls themselves. An
// option is named by its number without a tie to the number's label, which a reader
// would read once more as the label of a group of options; a task by its caption and its
// question, which a reader says as the focus enters the task.
template <class F>
void ApplyAccessibleTexts(F& form)
{
    for (const SpokenCaption<F>& row : SpokenCaptions<F>)
        std::visit([&](auto member) { (form.*member)->SetAccessibleName(row.Spoken); }, row.Control);
    for (const TitledBy<F>& row : PageTitles<F>) (form.*row.Box)->SetAccessibleLabel(form.*row.Label);
    for (const TitledBy<F>& row : TaskQuestions<F>) {
        TGroupBox* task = form.*row.Box;
        task->SetAccessibleName(task->Caption() + u". " + SpokenText((form.*row.Label)->Caption()));
    }
    for (const OptionText<F>& row : OptionTexts<F>) {
        TRadioButton* option = form.*row.Option;
        option->SetAccessibleName((form.*row.Name)->Caption());
        option->SetAccessibleDescription(row.Statement ? SpokenStatement((form.*row.Statement)->Caption()) : String(row.Drawing));
    }
    for (const FieldText<F>& row : FieldTexts<F>) (form.*row.Field)->SetAccessibleLabel(form.*row.Name);
    for (const PictureText<F>& row : PictureTexts<F>) (form.*row.Picture)->SetAccessibleName(row.Description);
    NameBySpokenText(form);
    std::vector<TControl*> order;
    for (const KeyboardStop<F>& stop : KeyboardOrder<F>)
        std::visit([&](auto member) { order.push_back(form.*member); }, stop);
    form.SetKeyboardOrder(std::move(order));
}
