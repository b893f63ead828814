// TSpeedButton: a push button painted on its parent's surface. It takes the focus only
// while the form gives keyboard access (assistive technology on), and then Enter and
// Space press it; a press and release of the left mouse button over it is a click.
#pragma once

#include "platform/controls/Controls.h"

class TSpeedButton : public TControl {
public:
    TSpeedButton(TComponent* owner, TWinControl* parent);

    bool Down() const { return down_; }

private:
    friend class SpeedButtonWidget;
    void Paint(QPainter& painter);
    bool down_ = false;
};
