// ChangeDisplaySettingsA on XRandR: puts the primary output into a mode of the asked size
// and fits the screen to it, for the running X server only. Nothing is written to any
// configuration file, so a new server session starts as it always did.
//
// The size is asked in the window's own pixels, the units of the screen size that
// GetSystemMetrics gives: where Qt scales the window by a device pixel ratio, 1152 of
// them are 1152 times that ratio on the display, and the mode chosen is the one that the
// 1152-pixel window fills. At scale 1 the window's pixels are the display's.
//
// Sections: choosing the mode; the screen's new size (and the last switch, to undo it
// exactly); applying the change; the entry point.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/text/PlainMaths.h"
#include "platform/x11/DisplayRequestRestore.h"
#include "platform/x11/OtherCrtcs.h"
#include "platform/x11/SavedMode.h"
#include "platform/x11/WinApi.h"
#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11PrimaryNow.h"
#include "platform/x11/X11Session.h"

namespace {

ChangeDisplaySettingsHook hook = nullptr;

// The record has to reach at least to dmPelsHeight for the size to be read from it.
constexpr std::size_t kMinRecordSize = offsetof(DEVMODEA, dmPelsHeight) + sizeof(DWORD);

// ---- Choosing the mode ---------------------------------------------------------------

const XRRModeInfo* FindModeInfo(const XRRScreenResources* resources, RRMode id)
{
    for (int i = 0; i < resources->nmode; ++i) {
        if (resources->modes[i].id == id) return &resources->modes[i];
    }
    return nullptr;
}

double RefreshRate(const XRRModeInfo& mode)
{
    return ModeRefreshRate(static_cast<std::uint32_t>(mode.dotClock), mode.hTotal, mode.vTotal,
                           static_cast<std::uint32_t>(mode.modeFlags));
}

struct ChosenMode {
    RRMode id = None;
    unsigned width = 0, height = 0; // on the screen, in device pixels
};

// The output's mode that shows width x height window pixels on the screen (a rotated
// CRTC turns it): `preferred` if it is one of them, else one of exactly the asked size
// times the scale, else any whose size rounds to the asked one (the way back to a size
// that was divided by a fractional scale), the one nearest the current refresh rate
// first. An id of None if the output has no such mode.
ChosenMode ChooseMode(const X11Primary& primary, int width, int height, const ScreenScale& scale,
                      RRMode preferred)
{
    const XRRScreenResources* resources = primary.Resources();
    const XRRCrtcInfo* crtc = primary.Crtc();
    const bool swap = X11SwapsAxes(crtc->rotation);
    const XRRModeInfo* current = FindModeInfo(resources, crtc->mode);
    const double currentRate = current ? RefreshRate(*current) : 0;
    const unsigned exactWidth = scale.ToDevicePixels(width);
    const unsigned exactHeight = scale.ToDevicePixels(height);

    ChosenMode best;
    bool bestExact = false;
    double bestDistance = 0;
    for (int i = 0; i < primary.Output()->nmode; ++i) {
        const XRRModeInfo* mode = FindModeInfo(resources, primary.Output()->modes[i]);
        if (!mode) continue;
        const unsigned w = swap ? mode->height : mode->width;
        const unsigned h = swap ? mode->width : mode->height;
        if (scale.ToWindowPixels(w) != width || scale.ToWindowPixels(h) != height) continue;
        if (mode->id == preferred) return {preferred, w, h};
        const bool exact = w == exactWidth && h == exactHeight;
        const double distance = std::fabs(RefreshRate(*mode) - currentRate);
        if (best.id == None || (exact && !bestExact) || (exact == bestExact && distance < bestDistance)) {
            best = {mode->id, w, h};
            bestExact = exact;
            bestDistance = distance;
        }
    }
    return best;
}

// ---- The screen's new size -----------------------------------------------------------

struct ScreenSize {
    int width = 0;
    int height = 0;
    int mmWidth = 0;
    int mmHeight = 0;
};

// The size in millimetres that keeps the dots per inch of `from` at a new pixel size.
// A server that reports no physical size gets 96 dots per inch.
ScreenSize WithSameDpi(const ScreenSize& from, int width, int height)
{
    auto scale = [](int mm, int px, int newPx) {
        if (mm <= 0 || px <= 0) return static_cast<int>(RoundToLong(newPx * 25.4 / 96.0));
        return static_cast<int>(RoundToLong(static_cast<double>(mm) * newPx / px));
    };
    return {width, height, scale(from.mmWidth, from.width, width), scale(from.mmHeight, from.height, height)};
}

bool SameSize(const ScreenSize& a, const ScreenSize& b)
{
    return a.width == b.width && a.height == b.height && a.mmWidth == b.mmWidth && a.mmHeight == b.mmHeight;
}

// The screen and the mode before this process's last switch, and the screen after it.
// A request that undoes that switch gets the earlier screen back as it was: the same
// mode, not just one of the same size, and the same millimetres, which scaling there
// and back would change by rounding.
struct {
    ScreenSize before;
    RRMode beforeMode = None;
    ScreenSize after;
} lastSwitch;

// True when the request (in window pixels) asks for the size from before the last switch
// and the screen is still as that switch left it.
bool UndoesLastSwitch(const ScreenSize& from, int width, int height, const ScreenScale& scale)
{
    return SameSize(from, lastSwitch.after) && width == scale.ToWindowPixels(lastSwitch.before.width) &&
           height == scale.ToWindowPixels(lastSwitch.before.height);
}

bool CurrentScreen(X11Session& session, ScreenSize& size)
{
    unsigned width = 0;
    unsigned height = 0;
    if (!X11RootSize(session, width, height)) return false;
    // The connection is new, so its setup data still give the physical size of now.
    Display* dpy = session.display();
    const int screen = DefaultScreen(dpy);
    size = {static_cast<int>(width), static_cast<int>(height), DisplayWidthMM(dpy, screen),
            DisplayHeightMM(dpy, screen)};
    return true;
}

// The screen has to hold every active CRTC: the primary one at its new size, the others
// where they are.
ScreenSize TargetSize(X11Session& session, const X11Primary& primary, unsigned width, unsigned height,
                      const ScreenSize& from)
{
    const XRRCrtcInfo* own = primary.Crtc();
    int right = own->x + static_cast<int>(width);
    int bottom = own->y + static_cast<int>(height);
    for (const OtherCrtc& other : OtherCrtcs(session, primary.Resources(), primary.CrtcId())) {
        if (!other.active) continue;
        right = std::max(right, other.x + other.width);
        bottom = std::max(bottom, other.y + other.height);
    }
    return WithSameDpi(from, right, bottom);
}

// ---- Applying the change -------------------------------------------------------------

// Other clients see the CRTC and the screen change together, never a half-done state.
class ServerGrab {
public:
    explicit ServerGrab(Display* display) : display_(display) { XGrabServer(display_); }
    ~ServerGrab()
    {
        XUngrabServer(display_);
        XFlush(display_);
    }
    ServerGrab(const ServerGrab&) = delete;
    ServerGrab& operator=(const ServerGrab&) = delete;

private:
    Display* display_;
};

bool SetScreen(X11Session& session, const ScreenSize& size)
{
    XRRSetScreenSize(session.display(), DefaultRootWindow(session.display()), size.width, size.height,
                     size.mmWidth, size.mmHeight);
    return session.Sync();
}

bool SetCrtc(X11Session& session, const X11Primary& primary, RRMode mode)
{
    XRRCrtcInfo* crtc = primary.Crtc();
    const Status status = XRRSetCrtcConfig(session.display(), primary.Resources(), primary.CrtcId(), CurrentTime,
                                           crtc->x, crtc->y, mode, crtc->rotation, crtc->outputs, crtc->noutput);
    return status == RRSetConfigSuccess && session.Sync();
}

// The screen must hold the CRTC at every moment, so it grows before the CRTC does and
// shrinks after it; a size that grows one way and shrinks the other passes through the
// larger of both. A failed step puts back what the earlier steps changed.
LONG Apply(X11Session& session, const X11Primary& primary, RRMode mode, const ScreenSize& from,
           const ScreenSize& to)
{
    const int holdWidth = std::max(from.width, to.width);
    const int holdHeight = std::max(from.height, to.height);
    const bool grow = holdWidth != from.width || holdHeight != from.height;
    const bool shrink = holdWidth != to.width || holdHeight != to.height;

    // Where nothing shrinks, the size held on the way is already the final one.
    const ScreenSize hold = shrink ? WithSameDpi(from, holdWidth, holdHeight) : to;
    if (grow && !SetScreen(session, hold)) return DISP_CHANGE_FAILED;
    if (!SetCrtc(session, primary, mode)) {
        if (grow) SetScreen(session, from);
        return DISP_CHANGE_FAILED;
    }
    if (shrink && !SetScreen(session, to)) {
        SetCrtc(session, primary, primary.Crtc()->mode);
        SetScreen(session, from);
        return DISP_CHANGE_FAILED;
    }
    return DISP_CHANGE_SUCCESSFUL;
}

// A record's size field as a window size; no screen is anywhere near INT_MAX pixels.
int WindowPixelsOf(DWORD size)
{
    return size > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(size);
}

// The answer where the kept connection's reading already gives it: no output to switch,
// the size there already, or no mode of that size. Another connection and a server grab
// are only worth it for a switch that can happen.
bool AnswerWithoutSwitch(const DEVMODEA& record, LONG& result)
{
    const X11PrimaryState* now = X11PrimaryNow();
    if (!now) return false;
    if (!now->hasOutput) {
        result = DISP_CHANGE_FAILED;
        return true;
    }
    // In the window's pixels, as the request is.
    const ScreenScale scale = PrimaryScreenScale();
    const int currentWidth = scale.ToWindowPixels(now->width);
    const int currentHeight = scale.ToWindowPixels(now->height);
    const int width = (record.dmFields & DM_PELSWIDTH) ? WindowPixelsOf(record.dmPelsWidth) : currentWidth;
    const int height = (record.dmFields & DM_PELSHEIGHT) ? WindowPixelsOf(record.dmPelsHeight) : currentHeight;
    if (width == currentWidth && height == currentHeight) {
        result = DISP_CHANGE_SUCCESSFUL;
        return true;
    }
    if (!OffersWindowSize(*now, width, height, scale)) {
        result = DISP_CHANGE_BADMODE;
        return true;
    }
    return false;
}

LONG SwitchPrimary(const DEVMODEA& record)
{
    LONG answer = DISP_CHANGE_FAILED;
    if (AnswerWithoutSwitch(record, answer)) return answer;
    // Whatever happens below, the reading of before may be out of date.
    X11ForgetPrimary();

    // Its own connection: the screen's size in millimetres is read from the setup data,
    // which only a new connection has up to date after a switch.
    X11Session session(X11Connection::Own);
    if (!session) return DISP_CHANGE_FAILED;
    ServerGrab grab(session.display());

    const X11Primary primary(session);
    ScreenSize from;
    if (!primary || !CurrentScreen(session, from)) return DISP_CHANGE_FAILED;

    // The request and the screen's size now, both in the window's pixels.
    const ScreenScale scale = PrimaryScreenScale();
    const int currentWidth = scale.ToWindowPixels(primary.Crtc()->width);
    const int currentHeight = scale.ToWindowPixels(primary.Crtc()->height);
    const int width = (record.dmFields & DM_PELSWIDTH) ? WindowPixelsOf(record.dmPelsWidth) : currentWidth;
    const int height = (record.dmFields & DM_PELSHEIGHT) ? WindowPixelsOf(record.dmPelsHeight) : currentHeight;
    if (width == currentWidth && height == currentHeight) return DISP_CHANGE_SUCCESSFUL;

    const bool undo = UndoesLastSwitch(from, width, height, scale);
    const ChosenMode mode = ChooseMode(primary, width, height, scale, undo ? lastSwitch.beforeMode : None);
    if (mode.id == None) return DISP_CHANGE_BADMODE;

    const ScreenSize to = undo ? lastSwitch.before : TargetSize(session, primary, mode.width, mode.height, from);
    int minWidth = 0;
    int minHeight = 0;
    int maxWidth = 0;
    int maxHeight = 0;
    if (!XRRGetScreenSizeRange(session.display(), DefaultRootWindow(session.display()), &minWidth, &minHeight,
                               &maxWidth, &maxHeight) ||
        !session.Sync())
        return DISP_CHANGE_FAILED;
    if (to.width < minWidth || to.height < minHeight || to.width > maxWidth || to.height > maxHeight)
        return DISP_CHANGE_BADMODE;

    const LONG result = Apply(session, primary, mode.id, from, to);
    if (result == DISP_CHANGE_SUCCESSFUL) lastSwitch = {from, primary.Crtc()->mode, to};
    return result;
}

} // namespace

// ---- The entry point -----------------------------------------------------------------

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags)
{
    if (hook) return hook(mode, flags);
    if (flags != 0) return DISP_CHANGE_BADFLAGS;
    if (!mode) return DISP_CHANGE_SUCCESSFUL;
    if (mode->dmSize < kMinRecordSize) return DISP_CHANGE_BADPARAM;
    if (!X11ServerIsOurs()) return DISP_CHANGE_FAILED;
    LONG answer = DISP_CHANGE_FAILED;
    if (AnswerFromSavedMode(*mode, answer)) return answer;
    return SwitchPrimary(*mode);
}

ChangeDisplaySettingsHook SetChangeDisplaySettingsHook(ChangeDisplaySettingsHook newHook)
{
    const ChangeDisplaySettingsHook previous = hook;
    hook = newHook;
    return previous;
}
