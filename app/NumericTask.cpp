// The numeric task: e and a read off the drawn ellipse and typed into two fields. Each
// field has its own check; the verdict is only the colour of the field's frame.
#include "app/Unit1.h"
#include "quiz/FieldVerdict.h"
#include "quiz/NumberKeyFilter.h"
#include "quiz/NumericAnswer.h"

void TForm1::Edit1KeyPress(TObject*, char16_t& Key) { FilterNumberKey(Edit1->Text(), Key); }

void TForm1::Edit2KeyPress(TObject*, char16_t& Key) { FilterNumberKey(Edit2->Text(), Key); }

// A text that is not a number raises the conversion error here; the frame keeps its
// colour and the error goes to the application's display.
void TForm1::SpeedButton8Click(TObject*)
{
    ShowFieldVerdict(*Edit1, *Shape2, IsRightAnswer(Edit1->Text(), 0.8L) ? FieldVerdict::Right : FieldVerdict::Wrong);
}

void TForm1::SpeedButton10Click(TObject*)
{
    ShowFieldVerdict(*Edit2, *Shape3, IsRightAnswer(Edit2->Text(), 5.0L) ? FieldVerdict::Right : FieldVerdict::Wrong);
}

// The caret goes to e first: a screen reader that learns of the emptied field before it
// learns of the focus (Orca 43 takes an edited field that is focused by then as its
// focus already) would never say where the caret went.
void TForm1::SpeedButton9Click(TObject*)
{
    Edit1->SetFocus();
    Edit1->SetText(u"");
    Edit2->SetText(u"");
    ShowFieldVerdict(*Edit1, *Shape2, FieldVerdict::NotJudged);
    ShowFieldVerdict(*Edit2, *Shape3, FieldVerdict::NotJudged);
}
