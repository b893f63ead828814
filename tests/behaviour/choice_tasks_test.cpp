// The state machine shared by the seven choice tasks, run over each of them: idle,
// chosen, right and wrong; what "проверить" and "повторить" do in each state; the reset
// on entering the page; the independence of the tasks; choosing by keyboard.
//
// Everything is driven through real clicks and keys on the shown page, the way a pupil
// does it: "старт" first, then the task's section button.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QTest>

#include "FormFixture.h"

namespace {

using RadioMember = TRadioButton* TForm1::*;
using ShapeMember = TShape* TForm1::*;
using ButtonMember = TSpeedButton* TForm1::*;

struct Option {
    const char* Name; // the radio button's name, for messages
    RadioMember Button;
    ShapeMember Frame;
    bool Right;
};

struct Task {
    const char* Name;
    ButtonMember Section;     // the section button that shows the task's page
    ButtonMember OtherSection; // a section button of another page
    std::vector<Option> Options; // in the order the check looks at them
    ButtonMember Check;
    ButtonMember Repeat;
    const char* Sibling; // the other task on the same page, if it is a choice task
};

const std::vector<Task>& Tasks()
{
    static const std::vector<Task> tasks = {
        {"EllipseTask1", &TForm1::SpeedButton1, &TForm1::SpeedButton2,
         {{"RadioButton1", &TForm1::RadioButton1, &TForm1::Shape_z11, false},
          {"RadioButton2", &TForm1::RadioButton2, &TForm1::Shape_z12, true},
          {"RadioButton3", &TForm1::RadioButton3, &TForm1::Shape_z13, false}},
         &TForm1::SpeedButton5, &TForm1::SpeedButton7, nullptr},
        {"FirstLawTask1", &TForm1::SpeedButton2, &TForm1::SpeedButton3,
         {{"RadioButton4", &TForm1::RadioButton4, &TForm1::Shape_z21, true},
          {"RadioButton5", &TForm1::RadioButton5, &TForm1::Shape_z22, false}},
         &TForm1::SpeedButton11, &TForm1::SpeedButton12, "FirstLawTask2"},
        {"FirstLawTask2", &TForm1::SpeedButton2, &TForm1::SpeedButton1,
         {{"RadioButton6", &TForm1::RadioButton6, &TForm1::Shape4, false},
          {"RadioButton7", &TForm1::RadioButton7, &TForm1::Shape5, true},
          {"RadioButton8", &TForm1::RadioButton8, &TForm1::Shape6, false}},
         &TForm1::SpeedButton13, &TForm1::SpeedButton14, "FirstLawTask1"},
        {"SecondLawTask1", &TForm1::SpeedButton3, &TForm1::SpeedButton4,
         {{"RadioButton9", &TForm1::RadioButton9, &TForm1::Shape7, false},
          {"RadioButton10", &TForm1::RadioButton10, &TForm1::Shape8, true},
          {"RadioButton11", &TForm1::RadioButton11, &TForm1::Shape9, false}},
         &TForm1::SpeedButton15, &TForm1::SpeedButton16, "SecondLawTask2"},
        {"SecondLawTask2", &TForm1::SpeedButton3, &TForm1::SpeedButton1,
         {{"RadioButton12", &TForm1::RadioButton12, &TForm1::Shape11, true},
          {"RadioButton13", &TForm1::RadioButton13, &TForm1::Shape10, false}},
         &TForm1::SpeedButton17, &TForm1::SpeedButton18, "SecondLawTask1"},
        {"ThirdLawTask1", &TForm1::SpeedButton4, &TForm1::SpeedButton3,
         {{"RadioButton14", &TForm1::RadioButton14, &TForm1::Shape12, false},
          {"RadioButton15", &TForm1::RadioButton15, &TForm1::Shape13, false},
          {"RadioButton16", &TForm1::RadioButton16, &TForm1::Shape14, true}},
         &TForm1::SpeedButton19, &TForm1::SpeedButton20, "ThirdLawTask2"},
        {"ThirdLawTask2", &TForm1::SpeedButton4, &TForm1::SpeedButton2,
         {{"RadioButton18", &TForm1::RadioButton18, &TForm1::Shape15, true},
          {"RadioButton17", &TForm1::RadioButton17, &TForm1::Shape16, false}},
         &TForm1::SpeedButton21, &TForm1::SpeedButton22, "ThirdLawTask1"},
    };
    return tasks;
}

void PrintTo(const Task& task, std::ostream* os) { *os << task.Name; }

const Task& TaskNamed(const std::string& name)
{
    for (const Task& task : Tasks())
        if (name == task.Name) return task;
    throw std::logic_error("no task " + name);
}

// What the pupil sees of one option.
struct OptionState {
    bool Checked = false;
    std::u16string Caption;
    TColor Pen = clWhite;
    bool operator==(const OptionState&) const = default;
};

void PrintTo(const OptionState& s, std::ostream* os)
{
    *os << "{checked " << s.Checked << ", caption \"" << ToUtf8(s.Caption) << "\", pen 0x" << std::hex
        << static_cast<std::uint32_t>(s.Pen) << std::dec << "}";
}

using TaskState = std::vector<OptionState>;

constexpr std::u16string_view kRightText = u"верно";
constexpr std::u16string_view kWrongText = u"неверно";

// Expected states, built from the task's options: nothing chosen, option i chosen
// without a verdict, option i chosen with its verdict.
TaskState Idle(const Task& task) { return TaskState(task.Options.size()); }

TaskState Chosen(const Task& task, std::size_t i)
{
    TaskState s = Idle(task);
    s[i].Checked = true;
    return s;
}

TaskState Verdict(const Task& task, std::size_t i)
{
    TaskState s = Chosen(task, i);
    s[i].Caption = std::u16string(task.Options[i].Right ? kRightText : kWrongText);
    s[i].Pen = task.Options[i].Right ? clLime : clRed;
    return s;
}

class ChoiceTaskTest : public FormTest, public ::testing::WithParamInterface<Task> {
protected:
    const Task& T() const { return GetParam(); }
    TRadioButton* Button(std::size_t i) const { return form->*(T().Options[i].Button); }
    std::size_t Count() const { return T().Options.size(); }

    TaskState StateOf(const Task& task) const
    {
        TaskState s;
        for (const Option& o : task.Options)
            s.push_back({(form->*o.Button)->Checked(), (form->*o.Button)->Caption(), (form->*o.Frame)->Pen().Color()});
        return s;
    }
    TaskState State() const { return StateOf(T()); }

    // Every choice task's state, to see that an action touches no other task.
    std::vector<TaskState> AllOthers() const
    {
        std::vector<TaskState> all;
        for (const Task& task : Tasks())
            if (std::string(task.Name) != T().Name) all.push_back(StateOf(task));
        return all;
    }

    void Press(ButtonMember b) { Click(form->*b); }
    static void ClickAt(TRadioButton* option, int x)
    {
        QTest::mouseClick(option->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(x, option->Height() / 2));
    }
    void Choose(std::size_t i) { Click(Button(i)); }
    void PressCheck() { Press(T().Check); }
    void PressRepeat() { Press(T().Repeat); }

    // Leaves the start page and shows the task's page through its section button.
    void ShowPage()
    {
        Click(form->SpeedButton0);
        Press(T().Section);
        ASSERT_EQ(Button(0)->Parent()->Parent()->Width(), 1136) << "the task's page is not shown";
    }

    void SetUp() override
    {
        FormTest::SetUp();
        ShowPage();
    }
};

// Counts how often a control's bound OnClick runs, keeping the bound handler.
class ClickCounter {
public:
    explicit ClickCounter(TControl* control) : control_(control), bound_(control->OnClick)
    {
        control_->OnClick = [this](TObject* sender) {
            ++count_;
            if (bound_) bound_(sender);
        };
    }
    ~ClickCounter() { control_->OnClick = bound_; }
    ClickCounter(const ClickCounter&) = delete;
    ClickCounter& operator=(const ClickCounter&) = delete;
    int Count() const { return count_; }

private:
    TControl* control_;
    TNotifyEvent bound_;
    int count_ = 0;
};

TEST_P(ChoiceTaskTest, StartsIdleOnItsPage)
{
    EXPECT_EQ(State(), Idle(T()));
}

TEST_P(ChoiceTaskTest, ClickingAnOptionChoosesItAlone)
{
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        ClickCounter fired(Button(i));
        Choose(i);
        EXPECT_EQ(State(), Chosen(T(), i));
        EXPECT_EQ(fired.Count(), 1);
    }
}

TEST_P(ChoiceTaskTest, AClickAnywhereOnTheOptionChoosesIt)
{
    // The option is a system radio button: its whole window takes the click, the circle
    // as well as the empty place where a caption would stand. (The other tests click
    // the middle.)
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        PressRepeat();
        ClickAt(Button(i), 6);
        EXPECT_EQ(State(), Chosen(T(), i)) << "a click on the circle";
        PressRepeat();
        ClickAt(Button(i), Button(i)->Width() - 3);
        EXPECT_EQ(State(), Chosen(T(), i)) << "a click near the option's right edge";
    }
}

TEST_P(ChoiceTaskTest, CheckShowsTheVerdictOnTheChosenOptionOnly)
{
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        Choose(i);
        PressCheck();
        EXPECT_EQ(State(), Verdict(T(), i));
    }
}

TEST_P(ChoiceTaskTest, ChoosingAnotherOptionClearsTheVerdict)
{
    for (std::size_t i = 0; i < Count(); ++i) {
        const std::size_t j = (i + 1) % Count();
        SCOPED_TRACE(std::string(T().Options[i].Name) + " then " + T().Options[j].Name);
        Choose(i);
        PressCheck();
        ASSERT_EQ(State(), Verdict(T(), i));
        Choose(j);
        EXPECT_EQ(State(), Chosen(T(), j)) << "the new option shows no verdict until checked";
        PressCheck();
        EXPECT_EQ(State(), Verdict(T(), j));
    }
}

TEST_P(ChoiceTaskTest, ChoosingTheSameOptionAgainKeepsTheVerdict)
{
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        Choose(i);
        PressCheck();
        ClickCounter fired(Button(i));
        Choose(i);
        EXPECT_EQ(fired.Count(), 0) << "the checked option fired its handler again";
        EXPECT_EQ(State(), Verdict(T(), i));
    }
}

TEST_P(ChoiceTaskTest, CheckWithNothingChosenChangesNothing)
{
    const auto others = AllOthers();
    PressCheck();
    EXPECT_EQ(State(), Idle(T()));
    EXPECT_EQ(AllOthers(), others);
}

TEST_P(ChoiceTaskTest, ASecondCheckChangesNothing)
{
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        Choose(i);
        PressCheck();
        PressCheck();
        EXPECT_EQ(State(), Verdict(T(), i));
    }
}

TEST_P(ChoiceTaskTest, RepeatReturnsToIdleFromEveryState)
{
    PressRepeat();
    EXPECT_EQ(State(), Idle(T())) << "from idle";
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        Choose(i);
        PressRepeat();
        EXPECT_EQ(State(), Idle(T())) << "from chosen";
        Choose(i);
        PressCheck();
        PressRepeat();
        EXPECT_EQ(State(), Idle(T())) << "from the verdict";
    }
}

TEST_P(ChoiceTaskTest, AfterRepeatEveryOptionCanBeChosenAgain)
{
    // Unchecking from code must leave the options working: the first click after
    // "повторить" checks and fires, also on the option that was checked before.
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        Choose(i);
        PressCheck();
        PressRepeat();
        ClickCounter fired(Button(i));
        Choose(i);
        EXPECT_EQ(fired.Count(), 1);
        EXPECT_EQ(State(), Chosen(T(), i));
    }
}

TEST_P(ChoiceTaskTest, LeavingThePageKeepsTheStateAndEnteringItResets)
{
    Choose(0);
    PressCheck();
    Press(T().OtherSection);
    EXPECT_EQ(State(), Verdict(T(), 0)) << "leaving the page reset the task";
    Press(T().Section);
    EXPECT_EQ(State(), Idle(T()));
}

TEST_P(ChoiceTaskTest, TheSectionButtonOfTheShownPageResets)
{
    for (std::size_t i = 0; i < Count(); ++i) {
        SCOPED_TRACE(T().Options[i].Name);
        Choose(i);
        Press(T().Section);
        EXPECT_EQ(State(), Idle(T())) << "from chosen";
        Choose(i);
        PressCheck();
        Press(T().Section);
        EXPECT_EQ(State(), Idle(T())) << "from the verdict";
    }
}

TEST_P(ChoiceTaskTest, ItsActionsLeaveEveryOtherTaskAlone)
{
    // The other task on the page holds a verdict, so that a stray reset would show.
    if (T().Sibling) {
        const Task& sibling = TaskNamed(T().Sibling);
        Click(form->*(sibling.Options[0].Button));
        Click(form->*(sibling.Check));
    }
    const auto others = AllOthers();
    for (std::size_t i = 0; i < Count(); ++i) {
        Choose(i);
        PressCheck();
    }
    PressRepeat();
    Choose(0);
    EXPECT_EQ(AllOthers(), others);
}

TEST_P(ChoiceTaskTest, OtherTasksLeaveItAlone)
{
    Choose(0);
    PressCheck();
    const TaskState held = State();
    // The other task on this page first, while the page is shown: re-entering it would
    // reset this task. Then every task of the other pages, each through its section.
    std::vector<const Task*> others;
    for (const Task& other : Tasks())
        if (other.Section == T().Section && std::string(other.Name) != T().Name) others.push_back(&other);
    for (const Task& other : Tasks())
        if (other.Section != T().Section) others.push_back(&other);
    for (const Task* other : others) {
        SCOPED_TRACE(other->Name);
        if (other->Section != T().Section) Press(other->Section);
        for (const Option& o : other->Options) {
            Click(form->*o.Button);
            ASSERT_TRUE((form->*o.Button)->Checked()) << o.Name << " was not reached";
            Click(form->*other->Check);
        }
        Click(form->*other->Repeat);
        EXPECT_EQ(State(), held);
    }
}

TEST_P(ChoiceTaskTest, SpaceOnAFocusedOptionChoosesItOnce)
{
    Choose(0);
    PressCheck();
    const std::size_t j = Count() - 1;
    Button(j)->SetFocus();
    ASSERT_TRUE(Button(j)->Focused());
    ClickCounter fired(Button(j));
    Key(Qt::Key_Space);
    EXPECT_EQ(fired.Count(), 1);
    EXPECT_EQ(State(), Chosen(T(), j));
    Key(Qt::Key_Space);
    EXPECT_EQ(fired.Count(), 1) << "Space on the checked option fired again";
    EXPECT_EQ(State(), Chosen(T(), j));
}

TEST_P(ChoiceTaskTest, AnArrowKeyMovesTheChoiceToTheNeighbouringOption)
{
    // From a verdict on the first option in check order, the arrow towards its screen
    // neighbour checks that neighbour, fires its handler once and clears the verdict.
    Choose(0);
    PressCheck();
    Button(0)->SetFocus();
    ASSERT_TRUE(Button(0)->Focused());
    const QRect first = Button(0)->Widget()->geometry();
    const QRect second = Button(1)->Widget()->geometry();
    const Qt::Key towards = second.top() > first.top() ? Qt::Key_Down : (second.left() > first.left() ? Qt::Key_Right : Qt::Key_Left);
    ClickCounter fired(Button(1));
    Key(towards);
    EXPECT_EQ(fired.Count(), 1);
    EXPECT_EQ(State(), Chosen(T(), 1));
    EXPECT_TRUE(Button(1)->Focused());
}

INSTANTIATE_TEST_SUITE_P(SevenTasks, ChoiceTaskTest, ::testing::ValuesIn(Tasks()),
                         [](const ::testing::TestParamInfo<Task>& param) { return std::string(param.param.Name); });

} // namespace
