#include "platform/forms/ScreenFit.h"

#include <optional>

#include "platform/controls/Graphics.h"
#include "platform/x11/FrameEstimate.h"
#include "platform/x11/ScreenArea.h"

int ScreenFit::Apply(int v) const
{
    return Scales() ? MulDiv(v, Num, Den) : v;
}

namespace {

// One axis: the fit at which fit * (outer - frame) + frame is no more than the area.
ScreenFit AxisFit(int area, int frame, int outer)
{
    if (area >= outer) return {};
    // A frame that leaves nothing of the window cannot be the manager's; the window
    // is then fitted as if it had none.
    if (frame < 0 || frame >= outer) frame = 0;
    return {area - frame, outer - frame};
}

// a < b, for fits with positive denominators.
bool Smaller(const ScreenFit& a, const ScreenFit& b)
{
    return static_cast<long long>(a.Num) * b.Den < static_cast<long long>(b.Num) * a.Den;
}

struct Decision {
    ScreenFit fit;
    ScreenRect area;
};
std::optional<Decision> decided;

} // namespace

ScreenFit FitWindowToArea(int areaWidth, int areaHeight, const WindowFrame& frame, int outerWidth, int outerHeight)
{
    if (areaWidth <= 0 || areaHeight <= 0 || outerWidth <= 0 || outerHeight <= 0) return {};
    const ScreenFit across = AxisFit(areaWidth, frame.Left + frame.Right, outerWidth);
    const ScreenFit down = AxisFit(areaHeight, frame.Top + frame.Bottom, outerHeight);
    ScreenFit fit = Smaller(across, down) ? across : down;
    return Smaller(fit, kSmallestFit) ? kSmallestFit : fit;
}

const ScreenFit& ScreenFitNow()
{
    static const ScreenFit unscaled;
    return decided ? decided->fit : unscaled;
}

bool FittedArea(ScreenRect& area)
{
    if (!decided || !decided->fit.Scales() || decided->area.width <= 0) return false;
    area = decided->area;
    return true;
}

void DecideScreenFit(int outerWidth, int outerHeight, int modeWidth, int modeHeight)
{
    if (decided) return;
    decided = Decision{};
    if (!RunningScreenArea(modeWidth, modeHeight, decided->area)) return;
    // The frame is estimated even where no manager runs yet: a session script starts
    // the manager and the trainer together, and the manager frames the window later.
    decided->fit = FitWindowToArea(decided->area.width, decided->area.height, FrameEstimate(), outerWidth, outerHeight);
}

void SetScreenFitForTesting(ScreenFit fit, ScreenRect area)
{
    decided = Decision{fit, area};
}
