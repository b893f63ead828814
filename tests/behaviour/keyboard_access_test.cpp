// Keyboard access while assistive technology is on: the buttons take the focus in
// reading order on the page shown and then the navigation bar, Enter and Space press
// them, the focus is drawn, and no key ever reaches a control of a hidden page. All of
// it without one mouse event.
#include <vector>

#include <QAccessible>

#include "FormFixture.h"
#include "platform/accessibility/AssistiveTechnology.h"
#include "platform/text/FormatSettings.h"

namespace {

// Counts the mouse presses that reach the program, so that a test can show it needed none.
class MouseWatch : public QObject {
public:
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) ++presses;
        return false;
    }
};

class KeyboardAccessTest : public FormTest {
protected:
    // Assistive technology is on before the window is made, as for a pupil whose screen
    // reader runs when the trainer starts.
    void SetUp() override
    {
        SetAssistiveTechnologyForTesting(true);
        FormTest::SetUp();
    }
    void TearDown() override
    {
        FormTest::TearDown();
        SetAssistiveTechnologyForTesting(false);
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
    static bool HasFocus(TControl* c) { return Focus() == c->Widget(); }

    // The names of the controls that Tab visits from the current focus until it comes
    // back round.
    std::vector<std::string> TabCycle()
    {
        std::vector<std::string> visited;
        QWidget* first = Focus();
        for (int i = 0; i < 100; ++i) {
            Key(Qt::Key_Tab);
            visited.push_back(Focus() ? Focus()->objectName().toStdString() : "(none)");
            if (Focus() == first) break;
        }
        return visited;
    }

    MouseWatch mouse;
};

} // namespace

TEST_F(KeyboardAccessTest, StartCheckAndChangeSectionWithTheKeyboardOnly)
{
    // The first focus on the start page is "старт".
    ASSERT_TRUE(HasFocus(form->SpeedButton0));
    Key(Qt::Key_Return);
    EXPECT_EQ(form->GroupBox1->Width(), 1136);
    // The focus does not stay behind on the hidden start page.
    EXPECT_TRUE(HasFocus(form->RadioButton1));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->RadioButton2));
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(form->RadioButton2->Checked());
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->SpeedButton5)); // "проверить"
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(ToUtf8(form->RadioButton2->Caption()), "верно");
    EXPECT_EQ(form->Shape_z12->Pen().Color(), clLime);
    // The verdict is told by the focus moving to the option that carries it.
    QApplication::processEvents();
    ASSERT_TRUE(HasFocus(form->RadioButton2));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Focus())->text(QAccessible::Name).toStdString(), "2, верно");
    // On to "I закон" in the navigation bar, which follows the page's controls.
    for (int i = 0; i < 20 && !HasFocus(form->SpeedButton2); ++i) Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->SpeedButton2));
    Key(Qt::Key_Enter);
    EXPECT_EQ(form->GroupBox2->Width(), 1136);
    EXPECT_EQ(form->Shape_2->Brush().Color(), clLime);
    // The page is told by the focus moving to its first option: of the resets and the
    // page that one click tells, the page comes last and is the one said.
    QApplication::processEvents();
    EXPECT_TRUE(HasFocus(form->RadioButton4));
    // "повторить" tells the task's first option.
    for (int i = 0; i < 20 && !HasFocus(form->SpeedButton14); ++i) Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->SpeedButton14));
    Key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(HasFocus(form->RadioButton6));
    EXPECT_EQ(mouse.presses, 0);
}

TEST_F(KeyboardAccessTest, TabVisitsThePageShownInReadingOrderThenTheBar)
{
    EXPECT_EQ(TabCycle(), (std::vector<std::string>{"SpeedButton0"})); // the bar lies under the start page
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    const std::vector<std::string> bar = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton6"};
    auto withBar = [&](std::vector<std::string> page) {
        page.insert(page.end(), bar.begin(), bar.end());
        return page;
    };
    // From the last control of the bar, Tab goes round the ellipse page and the bar.
    form->SpeedButton6->Widget()->setFocus();
    EXPECT_EQ(TabCycle(), withBar({"RadioButton1", "RadioButton2", "RadioButton3", "SpeedButton5", "SpeedButton7",
                                   "Edit1", "SpeedButton8", "Edit2", "SpeedButton10", "SpeedButton9"}));
    const struct {
        TSpeedButton* TForm1::*section;
        std::vector<std::string> page;
    } pages[] = {
        {&TForm1::SpeedButton2, {"RadioButton4", "RadioButton5", "SpeedButton11", "SpeedButton12", "RadioButton6",
                                 "RadioButton7", "RadioButton8", "SpeedButton13", "SpeedButton14"}},
        {&TForm1::SpeedButton3, {"RadioButton9", "RadioButton10", "RadioButton11", "SpeedButton15", "SpeedButton16",
                                 "RadioButton12", "RadioButton13", "SpeedButton17", "SpeedButton18"}},
        {&TForm1::SpeedButton4, {"RadioButton14", "RadioButton15", "RadioButton16", "SpeedButton19", "SpeedButton20",
                                 "RadioButton18", "RadioButton17", "SpeedButton21", "SpeedButton22"}},
    };
    for (const auto& p : pages) {
        (form->*p.section)->Widget()->setFocus();
        Key(Qt::Key_Return);
        form->SpeedButton6->Widget()->setFocus();
        EXPECT_EQ(TabCycle(), withBar(p.page)) << ToUtf8((form->*p.section)->Caption());
    }
    // Shift+Tab goes the other way.
    form->SpeedButton6->Widget()->setFocus();
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(HasFocus(form->SpeedButton4));
}

TEST_F(KeyboardAccessTest, TheNumericTaskIsDoneWithTheKeyboard)
{
    Key(Qt::Key_Return); // "старт"
    for (int i = 0; i < 20 && !HasFocus(form->Edit1); ++i) Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->Edit1));
    Type(QStringLiteral("0") + QChar(FormatSettings.DecimalSeparator) + QStringLiteral("8"));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->SpeedButton8));
    Key(Qt::Key_Return);
    EXPECT_EQ(form->Shape2->Pen().Color(), clLime);
    // The verdict is told by the focus going back to the field, which carries it.
    QApplication::processEvents();
    ASSERT_TRUE(HasFocus(form->Edit1));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Focus())->text(QAccessible::Description).toStdString(), "верно");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->Edit2));
    Type(QStringLiteral("5"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(form->Shape3->Pen().Color(), clLime);
    QApplication::processEvents();
    ASSERT_TRUE(HasFocus(form->Edit2));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_TRUE(HasFocus(form->SpeedButton9)); // "повторить" clears both and puts the caret in e
    Key(Qt::Key_Return);
    EXPECT_TRUE(form->Edit1->Text().empty());
    EXPECT_EQ(form->Shape2->Pen().Color(), clGrayText);
    EXPECT_TRUE(HasFocus(form->Edit1));
    EXPECT_EQ(mouse.presses, 0);
}

TEST_F(KeyboardAccessTest, TheFocusIsDrawnOnlyWhileTheButtonHasIt)
{
    QWidget* button = form->SpeedButton0->Widget();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    form->SpeedButton0->Widget()->clearFocus();
    const QImage plain = button->grab().toImage();
    EXPECT_NE(focused, plain);
    // Everything the focus frame changes lies inside the bevel, clear of the caption's middle.
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (focused.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(x >= 2 && y >= 2 && x < plain.width() - 2 && y < plain.height() - 2) << x << "," << y;
            }
    EXPECT_GT(changed, 20);
}

TEST_F(KeyboardAccessTest, TurningItOffRestoresTheRulesWithout)
{
    ASSERT_EQ(form->SpeedButton0->Widget()->focusPolicy(), Qt::TabFocus);
    SetAssistiveTechnologyForTesting(false);
    for (TSpeedButton* b : {form->SpeedButton0, form->SpeedButton1, form->SpeedButton5})
        EXPECT_EQ(b->Widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(form->SpeedButton0->Widget()->hasFocus());
    // The focus goes where the rules without put it first: the edit fields of the hidden
    // ellipse page, as ever, so that a typed character still lands in a field.
    EXPECT_TRUE(HasFocus(form->Edit1));
    Type(QStringLiteral("0"));
    EXPECT_EQ(form->Edit1->Text(), u"0");
    // And on again, later: the focus moves to what the pupil can see.
    SetAssistiveTechnologyForTesting(true);
    EXPECT_TRUE(HasFocus(form->SpeedButton0));
}

TEST_F(FormTest, QtsBridgeTurningOnCountsAsAssistiveTechnology)
{
    SetAssistiveTechnologyForTesting(std::nullopt);
    if (AssistiveTechnologyOn()) {
        SetAssistiveTechnologyForTesting(false);
        GTEST_SKIP() << "this desktop's assistive technology is on already";
    }
    EXPECT_EQ(form->SpeedButton0->Widget()->focusPolicy(), Qt::NoFocus);
    // What Qt's AT-SPI bridge tells its observers when a screen reader asks for it.
    QAccessible::setActive(true);
    EXPECT_TRUE(AssistiveTechnologyOn());
    EXPECT_EQ(form->SpeedButton0->Widget()->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(form->SpeedButton0->Widget()->hasFocus());
    QAccessible::setActive(false);
    EXPECT_FALSE(AssistiveTechnologyOn());
    EXPECT_EQ(form->SpeedButton0->Widget()->focusPolicy(), Qt::NoFocus);
    SetAssistiveTechnologyForTesting(false);
}

TEST_F(FormTest, WithoutAssistiveTechnologyNewsMovesNoFocus)
{
    Click(form->SpeedButton0);
    Click(form->RadioButton2);
    form->Edit1->Widget()->setFocus();
    Click(form->SpeedButton5); // "проверить"
    QApplication::processEvents();
    EXPECT_EQ(ToUtf8(form->RadioButton2->Caption()), "верно");
    EXPECT_TRUE(form->Edit1->Widget()->hasFocus());
    Click(form->SpeedButton2); // a page
    QApplication::processEvents();
    EXPECT_TRUE(form->Edit1->Widget()->hasFocus());
}
