// Pages and the navigation bar on the real window.
#include <array>
#include <random>

#include "FormFixture.h"

namespace {

// Pointers to members let the table be a compile-time constant before any form exists; a test
// binds a row to its own form with form->*s.Button.
struct Section {
    TSpeedButton* TForm1::*Button;
    TGroupBox* TForm1::*Page;
    TShape* TForm1::*Bar;
};

// One row per section. The start page, GroupBox0, has no bar and so no row here; Pages lists it
// separately.
constexpr std::array<Section, 4> kSections = {{
    {&TForm1::SpeedButton1, &TForm1::GroupBox1, &TForm1::Shape_1},
    {&TForm1::SpeedButton2, &TForm1::GroupBox2, &TForm1::Shape_2},
    {&TForm1::SpeedButton3, &TForm1::GroupBox3, &TForm1::Shape_3},
    {&TForm1::SpeedButton4, &TForm1::GroupBox4, &TForm1::Shape_4},
}};

std::array<TGroupBox*, 5> Pages(TForm1* f) { return {f->GroupBox0, f->GroupBox1, f->GroupBox2, f->GroupBox3, f->GroupBox4}; }

// Counts the pages at full width: 1136 is shown, 0 is hidden. Any other width fails the test at
// once but is not counted, and the loop goes on to name each such page.
int ShownPages(TForm1* f)
{
    int shown = 0;
    for (TGroupBox* page : Pages(f)) {
        EXPECT_TRUE(page->Width() == 0 || page->Width() == 1136) << ToUtf8(page->Name()) << " width " << page->Width();
        shown += page->Width() == 1136;
    }
    return shown;
}

} // namespace

TEST_F(FormTest, StartsOnTheStartPageWithTheLayoutsBarColours)
{
    EXPECT_EQ(form->GroupBox0->Width(), 1136);
    // With GroupBox0 already known to be 1136 wide, a count of one proves that the other four are
    // 0 wide.
    EXPECT_EQ(ShownPages(form), 1);
    EXPECT_EQ(form->Shape_1->Brush().Color(), clLime);
    for (TShape* bar : {form->Shape_2, form->Shape_3, form->Shape_4}) EXPECT_EQ(bar->Brush().Color(), clWhite);
    EXPECT_EQ(form->Width(), 1152);
    EXPECT_EQ(form->Height(), 650);
    EXPECT_EQ(ToUtf8(form->Lbl_zagol->Caption()), "Законы движения планет");
    EXPECT_EQ(ToUtf8(form->Label1->Caption()), "Rovizu Vodovo");
}

TEST_F(FormTest, StartPageCoversTheNavigationBar)
{
    // The start page is 592 high from row 5: the bar (536..541) and buttons (546..570)
    // lie under it, so a click there reaches the page, not the button.
    QWidget* hit = form->Widget()->childAt(60, 556);
    ASSERT_NE(hit, nullptr);
    // childAt returns the deepest child at the point, so a control lying on the page counts as the
    // page too.
    EXPECT_TRUE(hit == form->GroupBox0->Widget() || form->GroupBox0->Widget()->isAncestorOf(hit));
    Click(form->SpeedButton0);
    // The same point, now that the page has width 0: it lies inside the button, which covers rows
    // 546 to 570.
    QWidget* after = form->Widget()->childAt(60, 556);
    EXPECT_EQ(after, form->SpeedButton1->Widget());
}

TEST_F(FormTest, StartShowsTheEllipsePageAndResetsNothing)
{
    // A verdict made "behind" the start page must survive "старт".
    form->Shape2->Pen().SetColor(clRed);
    form->Edit1->SetText(u"0,8");
    form->Shape_2->Brush().SetColor(clLime);
    Click(form->SpeedButton0);
    EXPECT_EQ(form->GroupBox0->Width(), 0);
    EXPECT_EQ(form->GroupBox1->Width(), 1136);
    EXPECT_EQ(ShownPages(form), 1);
    EXPECT_EQ(form->Shape2->Pen().Color(), clRed);
    EXPECT_EQ(ToUtf8(form->Edit1->Text()), "0,8");
    EXPECT_EQ(form->Shape_2->Brush().Color(), clLime);
}

TEST_F(FormTest, EachSectionButtonShowsItsPageAndLightsOnlyItsBar)
{
    Click(form->SpeedButton0);
    for (const Section& s : kSections) {
        Click(form->*s.Button);
        EXPECT_EQ((form->*s.Page)->Width(), 1136);
        EXPECT_EQ(ShownPages(form), 1);
        // Rows are told apart by address, so both loops must bind references into kSections; a
        // copy would never equal &s.
        for (const Section& other : kSections)
            EXPECT_EQ((form->*other.Bar)->Brush().Color(), &other == &s ? clLime : clWhite);
    }
}

TEST_F(FormTest, AnySequenceOfSectionButtonsKeepsOnePageAndOneBar)
{
    Click(form->SpeedButton0);
    // The fixed seed gives the same 60 clicks in each run, so a failure can be repeated. The same
    // section may come up twice running, which covers clicking the button of the page already
    // shown.
    std::mt19937 random(20261221);
    for (int step = 0; step < 60; ++step) {
        const Section& s = kSections[random() % kSections.size()];
        Click(form->*s.Button);
        ASSERT_EQ(ShownPages(form), 1);
        ASSERT_EQ((form->*s.Page)->Width(), 1136);
        int lime = 0;
        // Each comparison adds 0 or 1. A count of one together with the check of s.Bar rules out a
        // second lit bar.
        for (const Section& other : kSections) lime += (form->*other.Bar)->Brush().Color() == clLime;
        ASSERT_EQ(lime, 1);
        ASSERT_EQ((form->*s.Bar)->Brush().Color(), clLime);
    }
}

TEST_F(FormTest, NavigationBarIsPaintedWithTheLitBar)
{
    Click(form->SpeedButton0);
    Click(form->SpeedButton3);
    // Inside the bars (their outline is silver, the fill lime or white).
    EXPECT_EQ(PixelOf(form->Shape_3, 60, 3), QColor(0, 255, 0));
    EXPECT_EQ(PixelOf(form->Shape_1, 60, 3), QColor(255, 255, 255));
    EXPECT_EQ(PixelOf(form->Shape_3, 0, 0), QColor(192, 192, 192));
}

TEST_F(FormTest, HiddenPagesKeepTheirState)
{
    Click(form->SpeedButton0);
    Click(form->SpeedButton2);
    // Set by hand in place of a verdict, so that a reset shows as a change back to white.
    form->Shape4->Pen().SetColor(clRed);
    Click(form->SpeedButton3);
    // Leaving a page resets nothing; only its own button does.
    EXPECT_EQ(form->Shape4->Pen().Color(), clRed);
    Click(form->SpeedButton2);
    EXPECT_EQ(form->Shape4->Pen().Color(), clWhite);
}

TEST_F(FormTest, AnswerFramesHaveCornersAQuarterOfTheShorterSide)
{
    Click(form->SpeedButton0);
    form->Shape_z12->Pen().SetColor(clLime);
    form->Shape2->Pen().SetColor(clRed);
    // Lets pending events, repaints included, run before pixels are read.
    QApplication::processEvents();
    const QColor lime(0, 255, 0), red(255, 0, 0);
    // 20 high: 5-pixel corners, so the top edge starts past column 2; 32 high: 8 pixels.
    EXPECT_NE(PixelOf(form->Shape_z12, 2, 0), lime);
    EXPECT_EQ(PixelOf(form->Shape_z12, 60, 0), lime);
    // Row 19 is the last of the 20, so the bottom edge is drawn inside the shape.
    EXPECT_EQ(PixelOf(form->Shape_z12, 60, 19), lime);
    EXPECT_NE(PixelOf(form->Shape2, 3, 0), red);
    EXPECT_EQ(PixelOf(form->Shape2, 60, 0), red);
    // Row 16 is halfway down the 32, clear of the 8-pixel corners at both ends of the left edge.
    EXPECT_EQ(PixelOf(form->Shape2, 0, 16), red);
}
