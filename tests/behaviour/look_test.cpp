// The look that depends on visual styles, seen on the window's pixels: without them (the
// classic "Windows" style) a verdict text has its option's font colour and a label
// without Transparent paints its parent's white over what lies beneath; with them
// (Fusion) the verdict text has the style's colour and every label is transparent.
#include <functional>

#include <QApplication>
#include <QStyle>

#include "FormFixture.h"

namespace {

bool IsRed(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
bool IsGreen(const QColor& c) { return c.green() > 80 && c.red() < 60 && c.blue() < 60; }
bool IsDark(const QColor& c) { return c.red() < 110 && c.green() < 110 && c.blue() < 110; }

// The window runs in the given style; the style in use before is restored afterwards.
template <const char* Style>
class StyledFormTest : public FormTest {
protected:
    void SetUp() override
    {
        saved_ = QApplication::style()->name();
        QApplication::setStyle(QString::fromLatin1(Style));
        FormTest::SetUp();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        QApplication::setStyle(saved_);
    }

    // Shows the first-law page and picks an option of task 1, then checks it.
    void AnswerFirstLawTask1(TRadioButton* option)
    {
        Click(form->SpeedButton0);
        Click(form->SpeedButton2);
        Click(option);
        Click(form->SpeedButton11);
        ASSERT_TRUE(option->Checked());
    }

    // How many pixels of the option's caption area, right of its circle, match.
    int CaptionPixels(TRadioButton* option, const std::function<bool(const QColor&)>& match) const
    {
        const QImage shot = Grab();
        const QPoint origin = option->Widget()->mapTo(form->Widget(), QPoint(0, 0));
        int n = 0;
        for (int y = 0; y < option->Height(); ++y)
            for (int x = 20; x < option->Width(); ++x)
                if (match(shot.pixelColor(origin + QPoint(x, y)))) ++n;
        return n;
    }

    // The left edge of an answer frame, halfway down: the option number's rectangle
    // (columns 578 to 588 of the group box) reaches over it.
    QColor FrameLeftEdge(TShape* frame) const { return PixelOf(frame, 0, frame->Height() / 2); }

private:
    QString saved_;
};

constexpr char kClassic[] = "Windows";
constexpr char kFusion[] = "Fusion";
using WithoutVisualStylesTest = StyledFormTest<kClassic>;
using WithVisualStylesTest = StyledFormTest<kFusion>;

TEST_F(WithoutVisualStylesTest, TheVerdictTextHasTheOptionsFontColour)
{
    // Option 1 is right and has a red font: "верно" in red inside a lime frame.
    AnswerFirstLawTask1(form->RadioButton4);
    EXPECT_EQ(PixelOf(form->Shape_z21, form->Shape_z21->Width() / 2, 0), QColor(0, 255, 0));
    EXPECT_GT(CaptionPixels(form->RadioButton4, IsRed), 10);
    EXPECT_EQ(CaptionPixels(form->RadioButton4, IsGreen), 0);

    // Option 2 is wrong and has a green font: "неверно" in green inside a red frame.
    Click(form->RadioButton5);
    Click(form->SpeedButton11);
    EXPECT_EQ(PixelOf(form->Shape_z22, form->Shape_z22->Width() / 2, 0), QColor(255, 0, 0));
    EXPECT_GT(CaptionPixels(form->RadioButton5, IsGreen), 10);
    EXPECT_EQ(CaptionPixels(form->RadioButton5, IsRed), 0);
    EXPECT_EQ(CaptionPixels(form->RadioButton4, IsRed), 0) << "the old verdict text is still drawn";
}

TEST_F(WithoutVisualStylesTest, OpaqueLabelsPaintTheirParentsWhite)
{
    AnswerFirstLawTask1(form->RadioButton4);
    // The number "1" is opaque and created after the frame: it hides the lime edge.
    EXPECT_EQ(FrameLeftEdge(form->Shape_z21), QColor(255, 255, 255));
    // One column further right the frame shows.
    EXPECT_EQ(PixelOf(form->Shape_z21, form->Shape_z21->Width() - 1, form->Shape_z21->Height() / 2),
              QColor(0, 255, 0));
}

TEST_F(WithVisualStylesTest, TheVerdictTextFollowsTheStyle)
{
    AnswerFirstLawTask1(form->RadioButton4);
    EXPECT_EQ(PixelOf(form->Shape_z21, form->Shape_z21->Width() / 2, 0), QColor(0, 255, 0));
    EXPECT_GT(CaptionPixels(form->RadioButton4, IsDark), 10) << "no verdict text drawn";
    EXPECT_EQ(CaptionPixels(form->RadioButton4, IsRed), 0) << "the font colour reached the caption";
}

TEST_F(WithVisualStylesTest, LabelsAreTransparent)
{
    AnswerFirstLawTask1(form->RadioButton4);
    EXPECT_EQ(FrameLeftEdge(form->Shape_z21), QColor(0, 255, 0));
}

} // namespace
