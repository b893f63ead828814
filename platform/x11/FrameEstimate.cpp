#include "platform/x11/FrameEstimate.h"

WindowFrame FrameEstimate()
{
    // The frames measured (left/right/top/bottom): openbox and fluxbox 1/1/20/1; mutter,
    // metacity and kwin_x11 0/0/37/0; icewm 5/5/24/5; xfwm4 5/5/29/5; marco 3/3/23/3.
    // A window scaled for this one fits under each of them.
    return {6, 6, 40, 6};
}
