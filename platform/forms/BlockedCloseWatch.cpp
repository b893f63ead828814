// BlockedCloseWatch: WM_DELETE_WINDOW seen in the xcb event stream before Qt drops it.
#include "platform/forms/BlockedCloseWatch.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
// Xlib last: its macros (None, Bool, Status) would clash with the Qt headers.
#include <X11/Xlib.h>

// The constructor looks up the two atoms before it installs the filter, so each event seen can be
// compared by number alone.
class BlockedCloseWatch::Filter : public QAbstractNativeEventFilter {
public:
    Filter(unsigned long window, std::function<void()> onClose) : window_(window), onClose_(std::move(onClose))
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display* display = x11 ? x11->display() : nullptr;
        if (!display) return; // not on X11: nothing to watch
        // False lets the server create an atom it lacks, so zero is left to mean that no display
        // was found.
        protocols_ = XInternAtom(display, "WM_PROTOCOLS", False);
        deleteWindow_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
        qGuiApp->installNativeEventFilter(this);
    }

    ~Filter() override
    {
        // The application object may be gone first; removing a filter that was not installed does
        // nothing.
        if (qGuiApp) qGuiApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !deleteWindow_) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client: 0xA1 & 0x7f gives 33,
        // XCB_CLIENT_MESSAGE.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // A close request has the type WM_PROTOCOLS and names WM_DELETE_WINDOW in its first 32-bit
        // word.
        if (client->window == window_ && client->format == 32 && client->type == protocols_ &&
            client->data.data32[0] == deleteWindow_ && onClose_)
            onClose_();
        // False even after a match, so that Qt still gets the event.
        return false;
    }

private:
    unsigned long window_;
    std::function<void()> onClose_;
    unsigned long protocols_ = 0;
    unsigned long deleteWindow_ = 0;
};

BlockedCloseWatch::BlockedCloseWatch(QWidget* window, std::function<void()> onClose)
{
    // Unlike winId(), internalWinId() creates no native window; without one there is no filter.
    if (window && window->internalWinId())
        filter_ = std::make_unique<Filter>(static_cast<unsigned long>(window->internalWinId()), std::move(onClose));
}

// Defined here, where Filter is complete, as unique_ptr needs to delete it.
BlockedCloseWatch::~BlockedCloseWatch() = default;
