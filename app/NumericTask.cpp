// The numeric task: e and a read off the drawn ellipse and typed into two fields. Each
// field has its own check; the verdict is only the colour of the field's frame.
#include "app/Unit1.h"
#include "quiz/NumberKeyFilter.h"
#include "quiz/NumericAnswer.h"

void TForm1::Edit1KeyPress(TObject*, char16_t& Key) { FilterNumberKey(Edit1->Text(), Key); }

void TForm1::Edit2KeyPress(TObject*, char16_t& Key) { FilterNumberKey(Edit2->Text(), Key); }

// A text that is not a number raises the conversion error here; the frame keeps its
// colour and the error goes to the application's display.
void TForm1::SpeedButton8Click(TObject*)
{
    Shape2->Pen().SetColor(IsRightAnswer(Edit1->Text(), 0.8L) ? clLime : clRed);
}

void TForm1::SpeedButton10Click(TObject*)
{
    Shape3->Pen().SetColor(IsRightAnswer(Edit2->Text(), 5.0L) ? clLime : clRed);
}

void TForm1::SpeedButton9Click(TObject*)
{
    Edit1->SetText(u"");
    Edit2->SetText(u"");
    Shape2->Pen().SetColor(clGrayText);
    Shape3->Pen().SetColor(clGrayText);
    Edit1->SetFocus();
}
