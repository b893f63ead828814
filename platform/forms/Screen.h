// TScreen: the primary display's size and the resolution the layout is scaled for.
#pragma once

#include "platform/controls/Controls.h"

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner) : TComponent(owner) {}
    ~TScreen() override;
    // The primary display's size now, asked of the display server at each call, in the
    // window's own pixels (the display's divided by Qt's device pixel ratio).
    int Width() const;
    int Height() const;
    // Logical resolution that the layout is scaled for.
    int PixelsPerInch() const;
    // Pretends another resolution (0: the real one again), for tests of the scaling rule.
    void SetPixelsPerInchForTesting(int ppi) { ppiOverride_ = ppi; }

private:
    int ppiOverride_ = 0;
};

extern TScreen* Screen;
