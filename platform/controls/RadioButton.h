// TRadioButton: the circle with a caption to its right. All radio buttons with the same
// parent form one group in which at most one is checked. OnClick fires exactly once when
// the user checks an unchecked option; checking the checked one again, and any change
// made from code, fire nothing. Only the checked option is a tab stop.
#pragma once

#include "platform/controls/Controls.h"

class TRadioButton : public TWinControl {
public:
    TRadioButton(TComponent* owner, TWinControl* parent);

    bool Checked() const;
    void SetChecked(bool checked);
    bool IsTabStop() const override { return Checked(); }

protected:
    void FontChanged() override;
    void CaptionChanged() override;
};
