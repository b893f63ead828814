// The one mechanism of the seven choice tasks. An option is a caption-less radio button
// inside its rounded answer frame; the verdict is the checked option's caption and its
// frame's pen colour.
#pragma once

#include <span>

#include "platform/controls/RadioButton.h"
#include "platform/controls/Shape.h"

struct ChoiceOption {
    TRadioButton* Button;
    TShape* Frame;
};

// "проверить": the checked option, if any, gets "верно" and a lime frame when it is
// `right`, else "неверно" and a red frame. The other options are not touched.
void CheckChoice(std::span<const ChoiceOption> options, const TRadioButton* right);

// A newly chosen option clears the task's verdict.
void ClearVerdicts(std::span<const ChoiceOption> options);

// "повторить" and entering the page: no verdict and no option chosen.
void ResetChoice(std::span<const ChoiceOption> options);
