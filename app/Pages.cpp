// Pages and the navigation bar: one page is shown at a time (Width 1136, the others 0),
// and the lime bar above a section button marks the section shown. The page shown is news
// for a screen reader: the focus goes to its first option, so that the reader says the
// page's title, the first task's caption and question, and that option. Told last, it is
// what the reader says of the whole click (the resets before it tell their own tasks).
#include "app/Unit1.h"
#include "platform/accessibility/Announcement.h"
#include "platform/forms/ScreenFit.h"
#include "quiz/FieldVerdict.h"

namespace {
constexpr int kPageHidden = 0;
} // namespace

int PageShownWidth()
{
    return ScreenFitNow().Apply(1136);
}

void TForm1::Clr_GB()
{
    GroupBox0->SetWidth(kPageHidden);
    GroupBox1->SetWidth(kPageHidden);
    GroupBox2->SetWidth(kPageHidden);
    GroupBox3->SetWidth(kPageHidden);
    GroupBox4->SetWidth(kPageHidden);
}

void TForm1::Clr_shp()
{
    Shape_1->Brush().SetColor(clWhite);
    Shape_2->Brush().SetColor(clWhite);
    Shape_3->Brush().SetColor(clWhite);
    Shape_4->Brush().SetColor(clWhite);
}

// "старт" only swaps the start page for the ellipse page; the bars already show the
// ellipse section from the layout, and nothing is reset.
void TForm1::SpeedButton0Click(TObject*)
{
    GroupBox0->SetWidth(kPageHidden);
    GroupBox1->SetWidth(PageShownWidth());
    AnnounceByFocus(*RadioButton1);
}

// Entering a section page resets both of its tasks, the same steps as their "повторить",
// except that the numeric task does not move the focus.
void TForm1::SpeedButton1Click(TObject* Sender)
{
    Clr_GB();
    Clr_shp();
    Shape_1->Brush().SetColor(clLime);
    GroupBox1->SetWidth(PageShownWidth());
    SpeedButton7Click(Sender);
    Edit1->SetText(u"");
    Edit2->SetText(u"");
    ShowFieldVerdict(*Edit1, *Shape2, FieldVerdict::NotJudged);
    ShowFieldVerdict(*Edit2, *Shape3, FieldVerdict::NotJudged);
    AnnounceByFocus(*RadioButton1);
}

void TForm1::SpeedButton2Click(TObject* Sender)
{
    Clr_GB();
    Clr_shp();
    Shape_2->Brush().SetColor(clLime);
    GroupBox2->SetWidth(PageShownWidth());
    SpeedButton12Click(Sender);
    SpeedButton14Click(Sender);
    AnnounceByFocus(*RadioButton4);
}

void TForm1::SpeedButton3Click(TObject* Sender)
{
    Clr_GB();
    Clr_shp();
    Shape_3->Brush().SetColor(clLime);
    GroupBox3->SetWidth(PageShownWidth());
    SpeedButton16Click(Sender);
    SpeedButton18Click(Sender);
    AnnounceByFocus(*RadioButton9);
}

void TForm1::SpeedButton4Click(TObject* Sender)
{
    Clr_GB();
    Clr_shp();
    Shape_4->Brush().SetColor(clLime);
    GroupBox4->SetWidth(PageShownWidth());
    SpeedButton20Click(Sender);
    SpeedButton22Click(Sender);
    AnnounceByFocus(*RadioButton14);
}
