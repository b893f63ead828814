// TXPManifest: stands for the application manifest that asks for visual styles. It has
// no window and does nothing at run time.
#pragma once

#include "platform/controls/Controls.h"

class TXPManifest : public TComponent {
public:
    explicit TXPManifest(TComponent* owner) : TComponent(owner) {}
    int Left = 0;
    int Top = 0;
};
