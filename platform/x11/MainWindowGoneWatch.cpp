// WatchMainWindowGone: a native event filter on Qt's X connection.
#include "platform/x11/MainWindowGoneWatch.h"

#include <cstdlib>
#include <cstring>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QTimer>
#include <xcb/xcb.h>

namespace {

// Long enough for a window manager to map a window it reparents again; the close waits
// that long only after an unmap that nobody undoes.
constexpr int kUnmapJudgedAfterMs = 300;
constexpr std::uint32_t kIconicState = 3;

class MainWindowGoneFilter : public QAbstractNativeEventFilter {
public:
    MainWindowGoneFilter(xcb_connection_t* connection, std::function<unsigned long()> mainWindow,
                         std::function<void()> close)
        : connection_(connection), mainWindow_(std::move(mainWindow)), close_(std::move(close))
    {
        const char* name = "WM_STATE";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        wmState_ = reply ? reply->atom : XCB_NONE;
        std::free(reply);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7F;
        if (kind != XCB_DESTROY_NOTIFY && kind != XCB_UNMAP_NOTIFY) return false;
        const unsigned long window = mainWindow_();
        if (!window) return false;
        switch (kind) {
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window) close_();
            break;
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window)
                QTimer::singleShot(kUnmapJudgedAfterMs, qGuiApp, [this, window] {
                    if (mainWindow_() == window && Withdrawn(static_cast<xcb_window_t>(window))) close_();
                });
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Unmapped and not iconic; false for a window that is gone (DestroyNotify sees to that).
    bool Withdrawn(xcb_window_t window) const
    {
        const xcb_get_window_attributes_cookie_t attributes = xcb_get_window_attributes(connection_, window);
        // Of any type: ICCCM gives it the type WM_STATE, but the first word is what counts.
        const xcb_get_property_cookie_t state =
            xcb_get_property(connection_, 0, window, wmState_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(connection_, attributes, nullptr);
        xcb_get_property_reply_t* s = xcb_get_property_reply(connection_, state, nullptr);
        const bool iconic = s && xcb_get_property_value_length(s) >= 4 &&
                            *static_cast<const std::uint32_t*>(xcb_get_property_value(s)) == kIconicState;
        const bool unmapped = a && a->map_state == XCB_MAP_STATE_UNMAPPED;
        std::free(a);
        std::free(s);
        return unmapped && !iconic;
    }

    xcb_connection_t* connection_;
    std::function<unsigned long()> mainWindow_;
    std::function<void()> close_;
    xcb_atom_t wmState_ = XCB_NONE;
};

} // namespace

void WatchMainWindowGone(std::function<unsigned long()> mainWindow, std::function<void()> close)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return; // not on X11
    // Lives as long as the process: the end does not wait for it to be freed.
    static MainWindowGoneFilter* filter = nullptr;
    if (filter) return;
    filter = new MainWindowGoneFilter(x11->connection(), std::move(mainWindow), std::move(close));
    qGuiApp->installNativeEventFilter(filter);
}
