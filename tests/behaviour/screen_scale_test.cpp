// The window on a scaled screen, and the labels at any resolution.
//
// These tests run in every behaviour run at scale 1, and again (see tests/CMakeLists.txt)
// on offscreen screens whose desktop scale Qt takes up as device pixels: 120, 144 and
// 192 dpi, QT_SCALE_FACTOR=2, QT_SCREEN_SCALE_FACTORS; KEPLER_EXPECTED_SCALE names the
// device pixel ratio such a run must have. One run switches Qt's scaling off at 120 dpi,
// so that the layout's own rule scales the layout.
#include <set>
#include <string>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "FormFixture.h"

namespace {

// Read with a full stop whatever the regional settings (atof would follow them).
double ExpectedScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("KEPLER_EXPECTED_SCALE").toDouble(&ok);
    return ok ? scale : 1.0;
}

struct Resolution {
    explicit Resolution(int ppi) { Screen->SetPixelsPerInchForTesting(ppi); }
    ~Resolution() { Screen->SetPixelsPerInchForTesting(0); }
};

template <class F>
void ForEachLabel(TControl* control, const F& visit)
{
    if (auto* label = dynamic_cast<TLabel*>(control)) visit(*label);
    if (auto* parent = dynamic_cast<TWinControl*>(control))
        for (TControl* child : parent->Controls()) ForEachLabel(child, visit);
}

// Every label's text, measured in its font, fits its box as the label draws it: one line
// no wider than the label narrows a text, and no higher than the label; wrapped lines no
// higher than the label.
void ExpectNoLabelCutsItsText(TForm1* form)
{
    int labels = 0;
    ForEachLabel(form, [&](TLabel& label) {
        ++labels;
        const std::string name = ToUtf8(label.Name());
        if (label.WordWrap()) {
            const int room = static_cast<int>(label.Width() / TLabel::kNarrowestText);
            const TTextExtent lines = TextExtentOf(label.Font(), label.Caption(), room);
            EXPECT_LE(lines.Height, label.Height() + 1) << name << ": its lines are cut at the bottom";
        } else {
            const TTextExtent line = TextExtentOf(label.Font(), label.Caption());
            EXPECT_LE(line.Width * TLabel::kNarrowestText, label.Width() + 1.0)
                << name << ": " << line.Width << " pixels of text in a label " << label.Width() << " wide";
            EXPECT_LE(line.Height, label.Height() + 1) << name << ": the text is cut at the bottom";
        }
    });
    EXPECT_EQ(labels, 52);
}

// The colours of a picture at its own pixel size.
std::set<QRgb> PictureColours(TImage* image)
{
    QImage own(image->Width(), image->Height(), QImage::Format_RGB32);
    own.fill(Qt::white);
    {
        QPainter painter(&own);
        image->Picture().Graphic()->Draw(painter, 0, 0);
    }
    std::set<QRgb> colours;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) colours.insert(own.pixel(x, y));
    return colours;
}

} // namespace

// ---- device-pixel scaling ------------------------------------------------------------

class DeviceScale : public FormTest {};

TEST_F(DeviceScale, QtScalesTheWindowAndTheLayoutStaysAt96PixelsPerInch)
{
    const double scale = ExpectedScale();
    ASSERT_DOUBLE_EQ(form->Widget()->devicePixelRatio(), scale) << "the run's screen is not scaled as it should be";
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
    EXPECT_EQ(form->Font().Height, -19);
    // The window and the controls keep the layout's own numbers; only the drawing grows.
    EXPECT_EQ(form->Width(), 1152);
    EXPECT_EQ(form->Height(), 650);
    EXPECT_EQ(form->GroupBox0->Width(), 1136);
    const QImage shot = Grab();
    EXPECT_EQ(shot.width(), static_cast<int>(form->ClientWidth() * scale + 0.5));
    EXPECT_EQ(shot.height(), static_cast<int>(form->ClientHeight() * scale + 0.5));
}

TEST_F(DeviceScale, ScreenSizeAndPlacementAreInTheWindowsPixels)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect logical = screen->geometry();
    EXPECT_EQ(Screen->Width(), logical.width());
    EXPECT_EQ(Screen->Height(), logical.height());
    // The screen-centre rule, in the units in which Qt places the window.
    const QRect frame = form->Widget()->frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(std::max(0, (logical.width() - 1152) / 2), std::max(0, (logical.height() - 650) / 2)));
    if (logical.width() >= 1152 && logical.height() >= 650) {
        EXPECT_TRUE(logical.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                             << "x" << frame.height();
    }
}

TEST_F(DeviceScale, PicturesAreFilteredWhenScaledAndExactAtScaleOne)
{
    const double scale = ExpectedScale();
    TImage* portrait = form->Img_kepler;
    const std::set<QRgb> own = PictureColours(portrait);
    const QImage shot = Grab();
    const QPoint origin = portrait->Widget()->mapTo(form->Widget(), QPoint(0, 0));
    // The portrait's device pixels, one device pixel inside its edges.
    const int left = static_cast<int>(origin.x() * scale) + 2;
    const int top = static_cast<int>(origin.y() * scale) + 2;
    const int right = static_cast<int>((origin.x() + portrait->Width()) * scale) - 2;
    const int bottom = static_cast<int>((origin.y() + portrait->Height()) * scale) - 2;
    int pixels = 0;
    int blended = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            ++pixels;
            if (!own.count(shot.pixel(x, y))) ++blended;
        }
    ASSERT_GT(pixels, 40000);
    if (scale == 1.0) {
        EXPECT_EQ(blended, 0) << "at scale 1 every pixel is the picture's own";
    } else {
        // Drawn in blocks, every device pixel would repeat a picture pixel.
        EXPECT_GT(blended, pixels / 10) << "the scaled picture is filtered";
    }
}

TEST_F(DeviceScale, NoLabelCutsItsText)
{
    ExpectNoLabelCutsItsText(form);
}

// ---- the layout's own rule -----------------------------------------------------------

// At the layout's resolution the labels keep their stored sizes; at any other one the
// layout is scaled and a label whose text outgrows its scaled box takes the text's size.
TEST(LabelFit, NoLabelCutsItsTextAtAnyResolution)
{
    for (int ppi : {0, 72, 96, 120, 144, 192}) {
        SCOPED_TRACE(ppi == 0 ? std::string("the screen's own resolution") : std::to_string(ppi) + " ppi");
        Resolution resolution(ppi);
        Application->CreateForm(Form1);
        ExpectNoLabelCutsItsText(Form1);
        Form1->Free();
        Form1 = nullptr;
    }
}

TEST(LabelFit, APageTitleOutgrowingItsScaledBoxTakesTheSizeOfItsText)
{
    Resolution resolution(120);
    Application->CreateForm(Form1);
    TLabel* title = Form1->Label2; // "эллипс", a font of its own
    const int h = TextHeightOf(Form1->Font());
    const TTextExtent text = TextExtentOf(title->Font(), title->Caption());
    ASSERT_GT(text.Width, MulDiv(59, h, 22)) << "the case needs a text wider than its scaled box";
    EXPECT_EQ(title->Width(), text.Width);
    EXPECT_EQ(title->Height(), std::max(MulDiv(22, h, 22), text.Height));
    // Its place is scaled as the rule says.
    EXPECT_EQ(title->Left(), MulDiv(8, h, 22));
    EXPECT_EQ(title->Top(), MulDiv(10, h, 22));
    // A wrapped statement keeps its width and takes the height of its lines.
    TLabel* statement = Form1->Label4;
    EXPECT_EQ(statement->Width(), MulDiv(518, h, 22));
    EXPECT_EQ(statement->Height(), TextExtentOf(statement->Font(), statement->Caption(), statement->Width()).Height);
    Form1->Free();
    Form1 = nullptr;
}
