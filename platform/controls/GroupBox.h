// TGroupBox: a windowed frame with an optional caption set into its top edge.
#pragma once

#include "platform/controls/Controls.h"

class TGroupBox : public TWinControl {
public:
    TGroupBox(TComponent* owner, TWinControl* parent);

    // When false the box fills itself with its own colour; when true it shows its
    // parent's background.
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool on);

    // The colour behind the box's controls.
    TColor BackgroundColor() const;

private:
    bool parentBackground_ = true;
};
