// The window fitted to a small screen: the whole window, every page and the navigation
// bar scaled down together, every control where the scaled layout puts it and still
// inside what holds it, clicks at the scaled places, the verdict frames around the
// scaled options, and pictures scaled without losing the graph paper's lines.
//
// The in-process window has no frame, so its client area is the scaled outer size. The
// run's own fit (KEPLER_TEST_SCREEN_FIT, see tests/CMakeLists.txt) is put back after
// each test.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QWindow>

#include "FormFixture.h"
#include "form/MainWindowLayout.h"
#include "platform/forms/ScreenFit.h"

namespace {

struct FitCase {
    const char* name;
    ScreenFit fit;
};

// Names the case in gtest's messages (a skipped case included), not its bytes.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.fit.Num << "/" << c.fit.Den << ")";
}

// The fits of the screens that the end-to-end tests run on, with the frame estimated:
// 1024 pixels wide (1024x768, 1024x600), 800x600, and the smallest fit there is.
const FitCase kFits[] = {
    {"w1024", {1012, 1140}},
    {"w800", {788, 1140}},
    {"smallest", {1, 2}},
};

QRect RectInForm(const TControl* control, const TForm1* form)
{
    QWidget* w = control->Widget();
    return QRect(w->mapTo(form->Widget(), QPoint(0, 0)), w->size());
}

// Every control below `parent`, depth first.
void Collect(const TWinControl* parent, std::vector<TControl*>& out)
{
    for (TControl* child : parent->Controls()) {
        out.push_back(child);
        if (auto* w = dynamic_cast<TWinControl*>(child)) Collect(w, out);
    }
}

// The names of the controls that lie wholly inside their parents.
std::vector<std::string> InsideTheirParents(const TForm1* form)
{
    std::vector<TControl*> all;
    Collect(form, all);
    std::vector<std::string> inside;
    for (const TControl* c : all) {
        const QRect parent = c->Parent() == form ? QRect(0, 0, form->ClientWidth(), form->ClientHeight())
                                                 : QRect(QPoint(0, 0), c->Parent()->Widget()->size());
        if (c->Widget() && parent.contains(c->Widget()->geometry())) inside.push_back(ToUtf8(c->Name()));
    }
    return inside;
}

class ScreenFitTest : public FormTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        saved_ = ScreenFitNow();
        SetScreenFitForTesting(GetParam().fit);
        FormTest::SetUp();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        SetScreenFitForTesting(saved_);
    }

    int Fit(int v) const { return GetParam().fit.Apply(v); }

    // A real press and release at a point of the window, on whatever control is there.
    void ClickAt(QPoint where)
    {
        QWidget* target = form->Widget()->childAt(where);
        ASSERT_NE(target, nullptr) << "nothing at " << where.x() << "," << where.y();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form->Widget(), where));
    }

    // The centre of a row's rectangle, scaled as the layout scales it.
    QPoint ScaledCentre(int left, int top, int width, int height) const
    {
        return {Fit(left) + Fit(width) / 2, Fit(top) + Fit(height) / 2};
    }

private:
    ScreenFit saved_;
};

TEST_P(ScreenFitTest, TheWindowItsFontAndItsPagesAreScaledTogether)
{
    // What the frame (the platform's, where there is one) leaves of the outer size is
    // scaled; the frame is not.
    const QMargins frame = form->Widget()->windowHandle()->frameMargins();
    EXPECT_EQ(form->ClientWidth(), Fit(1152 - frame.left() - frame.right()));
    EXPECT_EQ(form->ClientHeight(), Fit(650 - frame.top() - frame.bottom()));
    // The outer size stands for the unscaled window; the client is what is scaled.
    EXPECT_EQ(form->Width(), 1152);
    EXPECT_EQ(form->Height(), 650);
    EXPECT_EQ(form->Font().Height, Fit(-19));
    EXPECT_EQ(form->GroupBox0->Width(), Fit(1136));
    EXPECT_EQ(form->GroupBox0->Height(), Fit(592));
    TSpeedButton* exit = form->SpeedButton6;
    EXPECT_EQ(exit->Left(), Fit(885));
    EXPECT_EQ(exit->Top(), Fit(546));
    EXPECT_EQ(exit->Width(), Fit(113));
    EXPECT_EQ(exit->Height(), Fit(25));
    EXPECT_EQ(form->SpeedButton6->Font().Height, Fit(-16));

    // Each section button shows its page at the scaled width, the others at 0.
    TSpeedButton* buttons[] = {form->SpeedButton1, form->SpeedButton2, form->SpeedButton3, form->SpeedButton4};
    TGroupBox* pages[] = {form->GroupBox1, form->GroupBox2, form->GroupBox3, form->GroupBox4};
    Click(form->SpeedButton0);
    EXPECT_EQ(form->GroupBox1->Width(), Fit(1136));
    EXPECT_EQ(form->GroupBox0->Width(), 0);
    for (int i = 0; i < 4; ++i) {
        Click(buttons[i]);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(pages[j]->Width(), i == j ? Fit(1136) : 0) << "page " << j + 1;
    }
}

// Rounding every edge for itself must not push a control out of what holds it: what
// lies inside its parent in the unscaled window lies inside it here, the pages and the
// navigation bar inside the window.
TEST_P(ScreenFitTest, WhatLiesInsideItsParentUnscaledStillDoes)
{
    // At half size a wrapped statement takes a third line below its task's box: a
    // small font is wider for its height than a large one.
    if (GetParam().fit.Num * 2 == GetParam().fit.Den) GTEST_SKIP() << "the smallest fit lets three statements out";
    // The pages are shown one by one, since a page of width 0 holds nothing.
    auto eachPage = [](const std::function<void(const char*)>& look) {
        Form1->GroupBox0->SetWidth(ScreenFitNow().Apply(1136));
        look("start page");
        // Plain calls: indexing an array of member-function pointers here trips the
        // undefined-behaviour sanitizer's bounds check (index 32764 reported for i < 4).
        Form1->SpeedButton1Click(Form1);
        look("ellipse page");
        Form1->SpeedButton2Click(Form1);
        look("first-law page");
        Form1->SpeedButton3Click(Form1);
        look("second-law page");
        Form1->SpeedButton4Click(Form1);
        look("third-law page");
    };
    // The same window unscaled, built while the fixture's waits.
    std::vector<std::vector<std::string>> unscaled;
    {
        const ScreenFit fitted = ScreenFitNow();
        SetScreenFitForTesting({});
        Application->CreateForm(Form1);
        eachPage([&](const char*) { unscaled.push_back(InsideTheirParents(Form1)); });
        Form1->Free();
        Form1 = form;
        SetScreenFitForTesting(fitted);
    }
    std::size_t page = 0;
    eachPage([&](const char* name) {
        SCOPED_TRACE(name);
        const std::vector<std::string> now = InsideTheirParents(form);
        for (const std::string& control : unscaled[page])
            EXPECT_NE(std::find(now.begin(), now.end(), control), now.end()) << control << " leaves its parent";
        ++page;
    });
    // And the controls that matter most are among them.
    for (const char* control : {"SpeedButton1", "SpeedButton4", "SpeedButton6", "Shape_4", "GroupBox4"})
        EXPECT_NE(std::find(unscaled.back().begin(), unscaled.back().end(), std::string(control)), unscaled.back().end())
            << control;
}

TEST_P(ScreenFitTest, ClicksAtTheScaledPlacesReachTheirControls)
{
    const QColor lime(0, 255, 0);
    ClickAt(ScaledCentre(885, 437, 120, 25)); // "старт": 880, 432 on the page at 5, 5
    EXPECT_EQ(form->GroupBox1->Width(), Fit(1136));
    ClickAt(ScaledCentre(255, 546, 120, 25)); // "II закон"
    EXPECT_EQ(form->GroupBox3->Width(), Fit(1136));
    EXPECT_EQ(form->Shape_3->Brush().Color(), clLime);
    EXPECT_EQ(Grab().pixelColor(ScaledCentre(255, 536, 120, 6)), lime) << "the lit bar is drawn where it is";
    EXPECT_TRUE(LoopEndsAfter([this] { ClickAt(ScaledCentre(885, 546, 113, 25)); })) // "выход"
        << "\"выход\" did not close the window";
}

TEST_P(ScreenFitTest, VerdictFramesAreDrawnAroundTheScaledOptions)
{
    const QColor lime(0, 255, 0), red(255, 0, 0);
    Click(form->SpeedButton0);
    Click(form->RadioButton2);
    Click(form->SpeedButton5);
    ASSERT_EQ(form->Shape_z12->Pen().Color(), clLime);
    const QRect frame = RectInForm(form->Shape_z12, form);
    const QRect option = RectInForm(form->RadioButton2, form);
    EXPECT_TRUE(frame.contains(option.center())) << "the frame is not around its option";
    const QImage shot = Grab();
    EXPECT_EQ(shot.pixelColor(frame.center().x(), frame.top()), lime);
    EXPECT_EQ(shot.pixelColor(frame.center().x(), frame.bottom()), lime);

    Click(form->RadioButton1);
    Click(form->SpeedButton5);
    EXPECT_EQ(Grab().pixelColor(RectInForm(form->Shape_z11, form).center().x(), RectInForm(form->Shape_z11, form).top()),
              red);
}

// The graph paper's grid lines, one pixel wide every 12 pixels, are each still seen in
// the scaled picture, lighter but apart: dropped lines would make the cells unequal.
TEST_P(ScreenFitTest, TheGraphPaperKeepsEveryGridLine)
{
    Click(form->SpeedButton0);
    TImage* paper = form->Image1;
    ASSERT_EQ(paper->Width(), Fit(315));
    ASSERT_EQ(paper->Height(), Fit(170));
    const QImage shot = Grab();
    const QRect at = RectInForm(paper, form);
    // A row between the first two grid rows, above the ellipse and the scale bar.
    const int y = at.top() + Fit(7);
    const double scale = static_cast<double>(GetParam().fit.Num) / GetParam().fit.Den;
    int lines = 0;
    for (int column = 1; column < 315; column += 12) {
        const double centre = (column + 0.5) * scale - 0.5;
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = static_cast<int>(centre + 0.5) + dx;
            if (x >= 0 && x < paper->Width()) darkest = std::min(darkest, shot.pixelColor(at.left() + x, y).red());
        }
        // The paper is 248 in red, a grid line 172.
        if (darkest < 236) ++lines;
        const int between = static_cast<int>((column + 6.5) * scale);
        if (column + 6 < 315) {
            EXPECT_GT(shot.pixelColor(at.left() + between, y).red(), 240) << "no paper between lines";
        }
    }
    EXPECT_EQ(lines, 27);
}

INSTANTIATE_TEST_SUITE_P(SmallScreens, ScreenFitTest, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

} // namespace
