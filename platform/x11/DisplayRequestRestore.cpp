// AnswerFromSavedMode: joining the shared way back, and the end's request.
#include "platform/x11/DisplayRequestRestore.h"

#include "platform/x11/ModeRestore.h"
#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11PrimaryNow.h"

namespace {

// No screen is anywhere near INT_MAX pixels.
int Asked(DWORD size)
{
    return size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(size);
}

bool LeaveForTheEnd(LONG& result)
{
    // Should the restore thread fail, the ordinary switch still asks for the size.
    if (!ModeRestoreLeave()) return false;
    X11ForgetPrimary();
    result = DISP_CHANGE_SUCCESSFUL;
    return true;
}

} // namespace

bool AnswerFromSavedMode(const DEVMODEA& record, LONG& result)
{
    // A request that names both sizes needs no reading of the screen to be known as the
    // end's: the way out is then a few round trips shorter.
    constexpr DWORD kBoth = DM_PELSWIDTH | DM_PELSHEIGHT;
    if ((record.dmFields & kBoth) == kBoth && ModeRestoreEndsWith(Asked(record.dmPelsWidth), Asked(record.dmPelsHeight)))
        return LeaveForTheEnd(result);

    const X11PrimaryState* now = X11PrimaryNow();
    if (!now || !now->hasOutput) return false;
    // In the window's pixels, the request's units.
    const ScreenScale scale = PrimaryScreenScale();
    const int currentWidth = scale.ToWindowPixels(now->width);
    const int currentHeight = scale.ToWindowPixels(now->height);
    const int width = (record.dmFields & DM_PELSWIDTH) ? Asked(record.dmPelsWidth) : currentWidth;
    const int height = (record.dmFields & DM_PELSHEIGHT) ? Asked(record.dmPelsHeight) : currentHeight;

    if (ModeRestoreEndsWith(width, height)) return LeaveForTheEnd(result);
    ModeRestoreJoin(currentWidth, currentHeight, width == currentWidth && height == currentHeight);
    return false;
}
