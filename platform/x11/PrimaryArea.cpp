/*
 * Finds the rectangle of the primary output's CRTC and cuts it down to what its mirrors show as
 * well. The public function opens an X session of its own, has the helper read the rectangle in
 * device pixels, then scales it to window pixels. The caller's `area` is written only on success.
 */
#include "platform/x11/PrimaryArea.h"

#include <algorithm>

#include "platform/x11/OtherCrtcs.h"
#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11Session.h"

namespace {

// PrimaryDisplayArea's rectangle, in the display's pixels.
bool X11PrimaryArea(X11Session& session, ScreenRect& area)
{
    X11Primary primary(session);
    if (!primary || !session.Sync()) return false;
    const XRRCrtcInfo* own = primary.Crtc();
    area = {own->x, own->y, static_cast<int>(own->width), static_cast<int>(own->height)};
    for (const OtherCrtc& other : OtherCrtcs(session, primary.Resources(), primary.CrtcId())) {
        // A mirror shows the same picture from the same corner; only what both show is
        // seen on both.
        if (other.active && other.outputs > 0 && other.x == own->x && other.y == own->y) {
            // Width and height shrink separately: 1920x1080 mirrored by 1600x1200 leaves
            // 1600x1080.
            area.width = std::min(area.width, other.width);
            area.height = std::min(area.height, other.height);
        }
    }
    return session.Sync();
}

} // namespace

bool PrimaryDisplayArea(ScreenRect& area)
{
    if (!X11ServerIsOurs()) return false;
    X11Session session;
    ScreenRect device;
    if (!session || !X11PrimaryArea(session, device)) return false;
    const ScreenScale scale = PrimaryScreenScale();
    area = {scale.ToWindowPixels(device.left), scale.ToWindowPixels(device.top), scale.ToWindowPixels(device.width),
            scale.ToWindowPixels(device.height)};
    return true;
}
