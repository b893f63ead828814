/*
 * Reads the controls of the form it is given and returns the first broken rule as a sentence, or
 * an empty string when nothing is broken. It looks at the pages and indicator bars first, then at
 * the choice tasks one after another, then at the two text fields. A fixed table describes the
 * choice tasks through member pointers, so one routine can judge them all on whichever form is
 * passed. Nothing on the form is changed and no verdict is kept between calls.
 */
#include "WindowInvariants.h"

#include <array>
#include <vector>

#include "app/Unit1.h"
#include "platform/text/SysUtils.h"

namespace {

// `options` and `frames` run in parallel: entry k of one belongs to entry k of the other, so both
// need the same length. `right` is an index into them counted from zero, while messages count
// options from one.
struct ChoiceTask {
    const char* name;
    std::vector<TRadioButton* TForm1::*> options; // in the order the check tests them
    std::vector<TShape* TForm1::*> frames;
    std::size_t right;
};

const std::array<ChoiceTask, 7>& ChoiceTasks()
{
    using F = TForm1;
    // Order matters more than the numbers in the names: in the last task index 0 is RadioButton18
    // with Shape15, and in "second-law task 2" Shape11 comes before Shape10. Sorting the lists
    // would pair options with the wrong frames.
    static const std::array<ChoiceTask, 7> tasks{{
        {"ellipse task 1", {&F::RadioButton1, &F::RadioButton2, &F::RadioButton3},
         {&F::Shape_z11, &F::Shape_z12, &F::Shape_z13}, 1},
        {"first-law task 1", {&F::RadioButton4, &F::RadioButton5}, {&F::Shape_z21, &F::Shape_z22}, 0},
        {"first-law task 2", {&F::RadioButton6, &F::RadioButton7, &F::RadioButton8},
         {&F::Shape4, &F::Shape5, &F::Shape6}, 1},
        {"second-law task 1", {&F::RadioButton9, &F::RadioButton10, &F::RadioButton11},
         {&F::Shape7, &F::Shape8, &F::Shape9}, 1},
        {"second-law task 2", {&F::RadioButton12, &F::RadioButton13}, {&F::Shape11, &F::Shape10}, 0},
        {"third-law task 1", {&F::RadioButton14, &F::RadioButton15, &F::RadioButton16},
         {&F::Shape12, &F::Shape13, &F::Shape14}, 2},
        {"third-law task 2", {&F::RadioButton18, &F::RadioButton17}, {&F::Shape15, &F::Shape16}, 0},
    }};
    return tasks;
}

std::string CheckPagesAndBars(const TForm1& f)
{
    const std::array<TGroupBox*, 5> pages{f.GroupBox0, f.GroupBox1, f.GroupBox2, f.GroupBox3, f.GroupBox4};
    const std::array<TShape*, 4> bars{f.Shape_1, f.Shape_2, f.Shape_3, f.Shape_4};
    int shown = -1;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int width = pages[i]->Width();
        // A width between the two legal ones is an error in itself, so a half-opened page cannot
        // pass as hidden.
        if (width != 0 && width != 1136) return "GroupBox" + std::to_string(i) + " has width " + std::to_string(width);
        if (width == 1136) {
            if (shown >= 0) return "two pages shown: GroupBox" + std::to_string(shown) + " and GroupBox" + std::to_string(i);
            shown = static_cast<int>(i);
        }
    }
    if (shown < 0) return "no page shown";
    int lime = -1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (bars[i]->Brush().Color() != clLime) continue;
        if (lime >= 0) return "two bars lime: Shape_" + std::to_string(lime + 1) + " and Shape_" + std::to_string(i + 1);
        lime = static_cast<int>(i);
    }
    // Pages 0 and 1 share the first bar; after that the bar index is one less than the page index.
    // With GroupBox3 shown, expected is 2, which is Shape_3. As expected is never negative, having
    // no lime bar (-1) fails here too.
    const int expected = shown == 0 ? 0 : shown - 1;
    if (lime != expected)
        return "GroupBox" + std::to_string(shown) + " is shown but the lime bar is " +
               (lime < 0 ? std::string("none") : "Shape_" + std::to_string(lime + 1));
    return {};
}

std::string CheckChoiceTask(const TForm1& f, const ChoiceTask& task)
{
    int verdicts = 0;
    for (std::size_t k = 0; k < task.options.size(); ++k) {
        const TRadioButton* option = f.*task.options[k];
        const TColor frame = (f.*task.frames[k])->Pen().Color();
        const String& text = option->Caption();
        const std::string where = std::string(task.name) + " option " + std::to_string(k + 1);
        // An option is silent only when both signs are absent. A caption without a coloured frame,
        // or a frame without a caption, goes on to be judged and fails below.
        if (text.empty() && frame == clWhite) continue;
        ++verdicts;
        if (!option->Checked()) return where + " shows a verdict but is not checked";
        const bool right = k == task.right;
        // The condition is true when something is wrong, and any third wording is wrong by itself.
        // With right = 1, option index 0 showing "верно" fails even in a lime frame, and passes
        // only with "неверно" in red.
        if (text == u"верно" ? !(right && frame == clLime) : text == u"неверно" ? !(!right && frame == clRed) : true)
            return where + " shows \"" + ToUtf8(text) + "\" in a frame of colour " + std::to_string(frame);
    }
    if (verdicts > 1) return std::string(task.name) + " shows " + std::to_string(verdicts) + " verdicts";
    return {};
}

} // namespace

std::string CheckWindowInvariants(const TForm1& f)
{
    if (std::string broken = CheckPagesAndBars(f); !broken.empty()) return broken;
    for (const ChoiceTask& task : ChoiceTasks())
        if (std::string broken = CheckChoiceTask(f, task); !broken.empty()) return broken;
    for (const TEdit* field : {f.Edit1, f.Edit2})
        if (field->Text().size() > 5) return ToUtf8(field->Name()) + " holds \"" + ToUtf8(field->Text()) + "\"";
    return {};
}
