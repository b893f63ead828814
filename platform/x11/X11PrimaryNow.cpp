/*
 * Answers questions about the primary display from one file-wide reading, keyed by event loop turn
 * and connection number. A call whose key differs asks the server again, as does the first one
 * after the reading is dropped. Callers get a pointer into that reading, so it holds only until
 * the next refresh or drop.
 */
#include "platform/x11/X11PrimaryNow.h"

#include <algorithm>
#include <optional>

#include "platform/x11/X11GuiPlatform.h"
#include "platform/x11/X11Session.h"

namespace {

struct Reading {
    std::optional<X11PrimaryState> state;
    unsigned long turn = 0;
    unsigned long connection = 0;
};
std::optional<Reading> last;

std::optional<X11PrimaryState> Read(X11Session& session)
{
    X11PrimaryState state;
    {
        X11Primary primary(session);
        if (primary && session.Sync()) {
            const XRRCrtcInfo* crtc = primary.Crtc();
            state.width = crtc->width;
            state.height = crtc->height;
            state.hasOutput = true;
            const bool swap = X11SwapsAxes(crtc->rotation);
            const XRRScreenResources* resources = primary.Resources();
            for (int i = 0; i < primary.Output()->nmode; ++i) {
                for (int m = 0; m < resources->nmode; ++m) {
                    const XRRModeInfo& mode = resources->modes[m];
                    if (mode.id != primary.Output()->modes[i]) continue;
                    // The CRTC size is already rotated but mode sizes are not: at 90 degrees a
                    // 1920x1080 mode is stored as 1080x1920.
                    state.modeSizes.emplace_back(swap ? mode.height : mode.width, swap ? mode.width : mode.height);
                }
            }
            return state;
        }
    }
    // Serves when no output is active. After a failed request this fails too, because the session
    // keeps its failure.
    if (!X11RootSize(session, state.width, state.height)) return std::nullopt;
    return state;
}

} // namespace

const X11PrimaryState* X11PrimaryNow()
{
    X11Session session;
    if (!session) return nullptr;
    unsigned long turn = 0;
    const bool loop = X11QtEventLoopTurn(turn);
    // Read after the session is constructed, which may reopen the connection and raise the number.
    const unsigned long connection = X11SharedConnectionNumber();
    if (!loop || !last || last->turn != turn || last->connection != connection) {
        last = Reading{Read(session), turn, connection};
        // A broken connection gives no answer and keeps none.
        if (session.Failed()) last->state.reset();
    }
    return last->state ? &*last->state : nullptr;
}

void X11ForgetPrimary()
{
    last.reset();
}

bool OffersWindowSize(const X11PrimaryState& state, int width, int height, const ScreenScale& scale)
{
    return state.hasOutput && std::any_of(state.modeSizes.begin(), state.modeSizes.end(), [&](const auto& size) {
               return scale.ToWindowPixels(size.first) == width && scale.ToWindowPixels(size.second) == height;
           });
}
