#include "quiz/ChoiceTask.h"

#include "form/Texts.h"
#include "platform/accessibility/Announcement.h"

void CheckChoice(std::span<const ChoiceOption> options, const TRadioButton* right)
{
    for (const ChoiceOption& option : options) {
        if (!option.Button->Checked()) continue;
        const bool isRight = option.Button == right;
        option.Button->SetCaption(isRight ? kRight : kWrong);
        option.Frame->Pen().SetColor(isRight ? clLime : clRed);
        // The verdict is news: a screen reader says the option with it.
        AnnounceByFocus(*option.Button);
    }
}

void ClearVerdicts(std::span<const ChoiceOption> options)
{
    for (const ChoiceOption& option : options) option.Frame->Pen().SetColor(clWhite);
    for (const ChoiceOption& option : options) option.Button->SetCaption(u"");
}

void ResetChoice(std::span<const ChoiceOption> options)
{
    ClearVerdicts(options);
    // Unchecking from code fires no option handler.
    for (const ChoiceOption& option : options) option.Button->SetChecked(false);
    // A screen reader says the first option, no longer chosen.
    if (!options.empty()) AnnounceByFocus(*options.front().Button);
}
