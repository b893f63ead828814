// The pictures as the pages show them: transparency, opaque pictures, and the cut at
// the page's right edge.
#include "FormFixture.h"

namespace {

bool IsWhite(const QColor& c) { return c == QColor(255, 255, 255); }
bool IsPureBlack(const QColor& c) { return c == QColor(0, 0, 0); }
bool IsDark(const QColor& c) { return c.red() + c.green() + c.blue() < 3 * 90; }

} // namespace

class PicturesTest : public FormTest {
protected:
    // Shows a section page through its button.
    void Show(TSpeedButton* button)
    {
        Click(form->SpeedButton0);
        Click(button);
        QApplication::processEvents();
        page = Grab();
    }

    QColor At(TControl* control, int x, int y) const
    {
        return page.pixelColor(control->Widget()->mapTo(form->Widget(), QPoint(x, y)));
    }

    QImage page;
};

TEST_F(PicturesTest, DrawingNumbersUnderTheTransparentAreaPictureStayVisible)
{
    Show(form->SpeedButton3);
    // Label37 "1" and Label38 "2" are painted before Image6, which overlaps their lower
    // part; only transparent pixels of the picture lie there.
    for (TLabel* number : {form->Label37, form->Label38}) {
        int text = 0, black = 0;
        for (int y = 0; y < number->Height(); ++y)
            for (int x = 0; x < number->Width(); ++x) {
                const QColor c = At(number, x, y);
                text += !IsWhite(c);
                black += IsPureBlack(c);
            }
        EXPECT_GT(text, 10) << ToUtf8(number->Name());
        EXPECT_EQ(black, 0) << ToUtf8(number->Name());
    }
    // Transparent surroundings show the page's white.
    EXPECT_TRUE(IsWhite(At(form->Image6, 1, 1)));
    EXPECT_TRUE(IsWhite(At(form->Image6, form->Image6->Width() - 2, form->Image6->Height() - 2)));
}

TEST_F(PicturesTest, TransparentGifsShowTheWhitePageButKeepTheirNearBlacks)
{
    Show(form->SpeedButton4);
    int nearBlack = 0, black = 0, white = 0;
    for (int y = 0; y < form->Image9->Height(); ++y)
        for (int x = 0; x < form->Image9->Width(); ++x) {
            const QColor c = At(form->Image9, x, y);
            nearBlack += c.red() <= 40 && c.green() <= 40 && c.blue() <= 40 && !IsPureBlack(c);
            black += IsPureBlack(c);
            white += IsWhite(c);
        }
    EXPECT_GT(nearBlack, 50); // the formulas
    EXPECT_EQ(black, 0);      // the transparent colour never shows
    EXPECT_GT(white, form->Image9->Width() * form->Image9->Height() / 2);
    EXPECT_TRUE(IsWhite(At(form->Image9, 2, 2))); // outside the boxes
}

TEST_F(PicturesTest, AJpegMarkedTransparentStillPaintsItsWholeRectangle)
{
    Show(form->SpeedButton4);
    // Image7's black, starry ground covers its corner, where a GIF would be see-through.
    EXPECT_TRUE(IsDark(At(form->Image7, 1, 1)));
    EXPECT_TRUE(IsDark(At(form->Image7, 1, form->Image7->Height() - 2)));
}

TEST_F(PicturesTest, TheGraphPaperIsOpaqueWithItsBorder)
{
    Show(form->SpeedButton1);
    const QColor border = At(form->Image1, 0, 60);
    EXPECT_TRUE(IsDark(border) || border.value() < 140) << border.name().toStdString();
    const QColor paper = At(form->Image1, 6, 4);
    EXPECT_GE(paper.red(), 230);
    EXPECT_GE(paper.blue(), 240);
}

TEST_F(PicturesTest, PicturesAreCutAtThePagesRightEdge)
{
    const struct {
        TSpeedButton* TForm1::*button;
        TImage* TForm1::*image;
        int shown; // columns inside the page
    } cases[] = {
        {&TForm1::SpeedButton2, &TForm1::Image3, 256},
        {&TForm1::SpeedButton3, &TForm1::Image5, 248},
        {&TForm1::SpeedButton4, &TForm1::Image7, 248},
    };
    for (const auto& c : cases) {
        TImage* image = form->*c.image;
        SCOPED_TRACE(ToUtf8(image->Name()));
        Show(form->*c.button);
        EXPECT_EQ(image->Width(), 280);
        const int y = image->Height() / 2;
        EXPECT_TRUE(IsDark(At(image, c.shown - 1, y)) || !IsWhite(At(image, c.shown - 1, y)));
        // Past the page (the window's client area reaches a few columns further): the
        // window's white, not the picture.
        EXPECT_TRUE(IsWhite(At(image, c.shown + 1, y)));
        EXPECT_TRUE(IsWhite(At(image, c.shown + 5, y)));
    }
}

TEST_F(PicturesTest, ThePanoramaLosesItsRightmost48Columns)
{
    QApplication::processEvents();
    page = Grab();
    TImage* fon = form->Img_fon;
    EXPECT_EQ(fon->Width(), 1184);
    const int y = 150; // a row of the strip away from the portrait
    EXPECT_FALSE(IsWhite(At(fon, 1135, y)));
    EXPECT_TRUE(IsWhite(At(fon, 1137, y)));
    EXPECT_TRUE(IsWhite(At(fon, 1141, y)));
}
