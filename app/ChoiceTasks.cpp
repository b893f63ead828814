// The seven choice tasks: for each, its check handler (which holds the right option),
// its repeat handler, and one handler per option. Options are listed top to bottom, the
// order in which "проверить" looks at them; in the yes/no task "да" comes first.
#include <array>

#include "app/Unit1.h"
#include "quiz/ChoiceTask.h"

namespace {

using Two = std::array<ChoiceOption, 2>;
using Three = std::array<ChoiceOption, 3>;

Three EllipseTask1(TForm1& f) { return {{{f.RadioButton1, f.Shape_z11}, {f.RadioButton2, f.Shape_z12}, {f.RadioButton3, f.Shape_z13}}}; }
Two FirstLawTask1(TForm1& f) { return {{{f.RadioButton4, f.Shape_z21}, {f.RadioButton5, f.Shape_z22}}}; }
Three FirstLawTask2(TForm1& f) { return {{{f.RadioButton6, f.Shape4}, {f.RadioButton7, f.Shape5}, {f.RadioButton8, f.Shape6}}}; }
Three SecondLawTask1(TForm1& f) { return {{{f.RadioButton9, f.Shape7}, {f.RadioButton10, f.Shape8}, {f.RadioButton11, f.Shape9}}}; }
// The upper frame is Shape11, the lower one Shape10.
Two SecondLawTask2(TForm1& f) { return {{{f.RadioButton12, f.Shape11}, {f.RadioButton13, f.Shape10}}}; }
Three ThirdLawTask1(TForm1& f) { return {{{f.RadioButton14, f.Shape12}, {f.RadioButton15, f.Shape13}, {f.RadioButton16, f.Shape14}}}; }
// "да" (left) is RadioButton18 in Shape15, "нет" (right) RadioButton17 in Shape16.
Two ThirdLawTask2(TForm1& f) { return {{{f.RadioButton18, f.Shape15}, {f.RadioButton17, f.Shape16}}}; }

} // namespace

// Ellipse, task 1: the sum of the distances to the foci F1 and F2 is constant.
void TForm1::SpeedButton5Click(TObject*) { CheckChoice(EllipseTask1(*this), RadioButton2); }
void TForm1::SpeedButton7Click(TObject*) { ResetChoice(EllipseTask1(*this)); }
void TForm1::RadioButton1Click(TObject*) { ClearVerdicts(EllipseTask1(*this)); }
void TForm1::RadioButton2Click(TObject*) { ClearVerdicts(EllipseTask1(*this)); }
void TForm1::RadioButton3Click(TObject*) { ClearVerdicts(EllipseTask1(*this)); }

// First law, task 1: the Sun at one focus.
void TForm1::SpeedButton11Click(TObject*) { CheckChoice(FirstLawTask1(*this), RadioButton4); }
void TForm1::SpeedButton12Click(TObject*) { ResetChoice(FirstLawTask1(*this)); }
void TForm1::RadioButton4Click(TObject*) { ClearVerdicts(FirstLawTask1(*this)); }
void TForm1::RadioButton5Click(TObject*) { ClearVerdicts(FirstLawTask1(*this)); }

// First law, task 2: drawing 2, the sun at a focus.
void TForm1::SpeedButton13Click(TObject*) { CheckChoice(FirstLawTask2(*this), RadioButton7); }
void TForm1::SpeedButton14Click(TObject*) { ResetChoice(FirstLawTask2(*this)); }
void TForm1::RadioButton6Click(TObject*) { ClearVerdicts(FirstLawTask2(*this)); }
void TForm1::RadioButton7Click(TObject*) { ClearVerdicts(FirstLawTask2(*this)); }
void TForm1::RadioButton8Click(TObject*) { ClearVerdicts(FirstLawTask2(*this)); }

// Second law, task 1: equal areas in equal times.
void TForm1::SpeedButton15Click(TObject*) { CheckChoice(SecondLawTask1(*this), RadioButton10); }
void TForm1::SpeedButton16Click(TObject*) { ResetChoice(SecondLawTask1(*this)); }
void TForm1::RadioButton9Click(TObject*) { ClearVerdicts(SecondLawTask1(*this)); }
void TForm1::RadioButton10Click(TObject*) { ClearVerdicts(SecondLawTask1(*this)); }
void TForm1::RadioButton11Click(TObject*) { ClearVerdicts(SecondLawTask1(*this)); }

// Second law, task 2: drawing 1, the two equal areas.
void TForm1::SpeedButton17Click(TObject*) { CheckChoice(SecondLawTask2(*this), RadioButton12); }
void TForm1::SpeedButton18Click(TObject*) { ResetChoice(SecondLawTask2(*this)); }
void TForm1::RadioButton12Click(TObject*) { ClearVerdicts(SecondLawTask2(*this)); }
void TForm1::RadioButton13Click(TObject*) { ClearVerdicts(SecondLawTask2(*this)); }

// Third law, task 1: formula 3, T1²/T2² = a1³/a2³.
void TForm1::SpeedButton19Click(TObject*) { CheckChoice(ThirdLawTask1(*this), RadioButton16); }
void TForm1::SpeedButton20Click(TObject*) { ResetChoice(ThirdLawTask1(*this)); }
void TForm1::RadioButton14Click(TObject*) { ClearVerdicts(ThirdLawTask1(*this)); }
void TForm1::RadioButton15Click(TObject*) { ClearVerdicts(ThirdLawTask1(*this)); }
void TForm1::RadioButton16Click(TObject*) { ClearVerdicts(ThirdLawTask1(*this)); }

// Third law, task 2: "да", since 8² = 4³.
void TForm1::SpeedButton21Click(TObject*) { CheckChoice(ThirdLawTask2(*this), RadioButton18); }
void TForm1::SpeedButton22Click(TObject*) { ResetChoice(ThirdLawTask2(*this)); }
void TForm1::RadioButton17Click(TObject*) { ClearVerdicts(ThirdLawTask2(*this)); }
void TForm1::RadioButton18Click(TObject*) { ClearVerdicts(ThirdLawTask2(*this)); }
