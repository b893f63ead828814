// AnswerFromSavedMode: joining the shared way back, and the end's request.
#include "platform/x11/DisplayRequestRestore.h"

#include "platform/x11/ModeRestore.h"
#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11PrimaryNow.h"

bool AnswerFromSavedMode(const DEVMODEA& record, LONG& result)
{
    const X11PrimaryState* now = X11PrimaryNow();
    if (!now || !now->hasOutput) return false;
    // In the window's pixels, the request's units.
    const ScreenScale scale = PrimaryScreenScale();
    const int currentWidth = scale.ToWindowPixels(now->width);
    const int currentHeight = scale.ToWindowPixels(now->height);
    // No screen is anywhere near INT_MAX pixels.
    const auto asked = [](DWORD size) { return size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(size); };
    const int width = (record.dmFields & DM_PELSWIDTH) ? asked(record.dmPelsWidth) : currentWidth;
    const int height = (record.dmFields & DM_PELSHEIGHT) ? asked(record.dmPelsHeight) : currentHeight;

    if (ModeRestoreEndsWith(width, height)) {
        // Should the restore thread fail, the ordinary switch still asks for the size.
        if (!ModeRestoreLeave()) return false;
        X11ForgetPrimary();
        result = DISP_CHANGE_SUCCESSFUL;
        return true;
    }
    ModeRestoreJoin(currentWidth, currentHeight, width == currentWidth && height == currentHeight);
    return false;
}
