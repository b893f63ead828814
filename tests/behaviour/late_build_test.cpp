// The section pages are built after the window's first paint, and before anything can
// reach them: the first input or activation builds them at once if the paint has not.
#include <QTest>

#include "FormFixture.h"
#include "platform/text/FormatSettings.h"

namespace {

// A window created as the program creates it on a real display, where the build waits.
class LateBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TForm::SetBuildAfterFirstPaintOffscreenForTesting(true);
        Application->CreateForm(Form1);
        form = Form1;
    }

    void TearDown() override
    {
        TForm::SetBuildAfterFirstPaintOffscreenForTesting(false);
        if (Form1) Form1->Free();
        Form1 = nullptr;
        QApplication::processEvents();
    }

    bool SectionPagesBuilt() const
    {
        return form->GroupBox5 && form->Edit1 && form->Edit2 && form->RadioButton18 && form->Label50;
    }

    TForm1* form = nullptr;
};

} // namespace

TEST_F(LateBuildTest, TheStartPageComesFirstTheSectionPagesAfterThePaintStillHidden)
{
    ASSERT_NE(form->SpeedButton0, nullptr);
    ASSERT_NE(form->Img_fon, nullptr);
    EXPECT_FALSE(SectionPagesBuilt()) << "nothing of the section pages before the first paint";
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Widget()));
    for (int turn = 0; turn < 50 && !SectionPagesBuilt(); ++turn) QApplication::processEvents();
    ASSERT_TRUE(SectionPagesBuilt());
    EXPECT_EQ(form->GroupBox0->Width(), 1136);
    for (TGroupBox* page : {form->GroupBox1, form->GroupBox2, form->GroupBox3, form->GroupBox4}) {
        EXPECT_EQ(page->Width(), 0);
        EXPECT_TRUE(page->Widget()->isVisible()) << "a narrowed page stays in the tab chain";
    }
    // Built at the layout's places and bound to their handlers.
    EXPECT_EQ(form->Edit1->Parent(), form->GroupBox6);
    EXPECT_EQ(form->RadioButton2->Top(), 130);
    form->GroupBox1->SetWidth(1136);
    QTest::mouseClick(form->RadioButton2->Widget(), Qt::LeftButton);
    QTest::mouseClick(form->SpeedButton5->Widget(), Qt::LeftButton);
    EXPECT_EQ(form->RadioButton2->Caption(), String(u"верно"));
}

TEST_F(LateBuildTest, ActivationBeforeThePaintBuildsFirstSoTheFocusGoesToTheEField)
{
    form->Show();
    form->Widget()->activateWindow();
    // The activation is taken before the window's first paint is.
    QApplication::processEvents();
    ASSERT_TRUE(SectionPagesBuilt());
    EXPECT_TRUE(form->Edit1->Focused());
    for (QChar ch : QStringLiteral("0.8"))
        QTest::sendKeyEvent(QTest::KeyAction::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
    EXPECT_EQ(form->Edit1->Text(), String(u"0") + FormatSettings.DecimalSeparator + u"8");
}

TEST_F(LateBuildTest, AKeyBeforeThePaintFindsTheSectionPagesBuilt)
{
    form->Show();
    ASSERT_FALSE(SectionPagesBuilt());
    QTest::sendKeyEvent(QTest::KeyAction::Press, form->Widget(), Qt::Key_A, QStringLiteral("a"), Qt::NoModifier);
    EXPECT_TRUE(SectionPagesBuilt());
}
