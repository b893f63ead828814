// The layout at a screen resolution other than 96 pixels per inch.
#include "FormFixture.h"

namespace {

struct Resolution {
    explicit Resolution(int ppi) { Screen->SetPixelsPerInchForTesting(ppi); }
    ~Resolution() { Screen->SetPixelsPerInchForTesting(0); }
};

} // namespace

TEST(ScalingRule, At120PixelsPerInchEverythingGrowsByTheMeasuredTextHeightButPicturesAndFixedSizes)
{
    Resolution resolution(120);
    Application->CreateForm(Form1);
    TForm1* f = Form1;
    EXPECT_EQ(f->Font().Height, -24); // -19 * 120 / 96, rounded
    const int h = TextHeightOf(f->Font());
    ASSERT_NE(h, 22) << "the larger font must measure differently from the layout's 22";
    auto scaled = [h](int v) { return MulDiv(v, h, 22); };

    EXPECT_EQ(f->SpeedButton1->Left(), scaled(5));
    EXPECT_EQ(f->SpeedButton1->Top(), scaled(546));
    EXPECT_EQ(f->SpeedButton1->Width(), scaled(120));
    EXPECT_EQ(f->Label3->Width(), scaled(847));
    EXPECT_EQ(f->RadioButton2->Top(), scaled(130));
    EXPECT_EQ(f->Edit1->Height(), scaled(28));
    // A stored font of its own grows too: Arial -32 is 24 points, 24 * h / 22 points here.
    EXPECT_EQ(f->Label50->Font().Height, -MulDiv(MulDiv(24, h, 22), 120, 72));
    // Pictures keep their pixel size; the handlers' fixed sizes are not scaled.
    EXPECT_EQ(f->Img_fon->Width(), 1184);
    EXPECT_EQ(f->Image1->Height(), 170);
    EXPECT_EQ(f->Width(), 1152);
    EXPECT_EQ(f->Height(), 650);
    EXPECT_EQ(f->GroupBox0->Width(), 1136);
    f->Free();
    Form1 = nullptr;
}

TEST(ScalingRule, At96PixelsPerInchNothingIsScaled)
{
    Resolution resolution(96);
    Application->CreateForm(Form1);
    EXPECT_EQ(Form1->Font().Height, -19);
    EXPECT_EQ(Form1->SpeedButton6->Left(), 885);
    EXPECT_EQ(Form1->SpeedButton6->Width(), 113);
    EXPECT_EQ(Form1->Label50->Font().Height, -32);
    Form1->Free();
    Form1 = nullptr;
}
