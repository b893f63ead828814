// The program's own windows, on Qt's xcb connection (see X11OwnWindows.h).
//
// Sections: the connection and its atoms; the window manager; one window.
#include "platform/x11/X11OwnWindows.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {

// ---- the connection and its atoms -----------------------------------------------------

xcb_connection_t* Connection()
{
    // Null before the application object exists, and null again where Qt runs on a platform other
    // than xcb; the functions below that need the server take their early return from this one
    // test.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // xcb never recovers a connection that has gone into error, so a broken one counts as none,
    // and callers answer as they do off X11.
    return connection && !xcb_connection_has_error(connection) ? connection : nullptr;
}

// Reads the setup data that libxcb already holds, so this costs no request; the root is that of
// the first screen listed there.
xcb_window_t Root(xcb_connection_t* connection)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : XCB_NONE;
}

// libxcb hands each reply over as malloc'ed memory that the caller must free.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> Take(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The order here must match kAtomNames, since a value of this enum is the index into both the
// names and the cached atoms. An enumerator without its name would leave a null pointer there for
// strlen. kAtomCount stays last, as it sizes the arrays.
enum AtomName { kCheck, kNetWmName, kUtf8String, kActiveWindow, kUserTime, kWmState, kProtocols, kDeleteWindow, kTimeProbe,
                kNetWmState, kHidden, kMaximizedVert, kMaximizedHorz, kFullscreen, kWorkArea, kCurrentDesktop, kAtomCount };
constexpr std::array<const char*, kAtomCount> kAtomNames = {
    "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING", "_NET_ACTIVE_WINDOW", "_NET_WM_USER_TIME", "WM_STATE",
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "_KEPLER_TIME_PROBE",
    "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP"};

// Interned once per connection, all in one round trip.
xcb_atom_t Atom(xcb_connection_t* connection, AtomName name)
{
    // The cache is valid for one connection only; a different connection pointer makes the next
    // call intern every name again.
    static xcb_connection_t* internedFor = nullptr;
    static std::array<xcb_atom_t, kAtomCount> atoms{};
    if (internedFor != connection) {
        std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
        // All sixteen requests go out before the first reply is awaited. Asking and waiting name
        // by name would cost sixteen round trips.
        for (std::size_t i = 0; i < kAtomCount; ++i)
            cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
                                         kAtomNames[i]);
        for (std::size_t i = 0; i < kAtomCount; ++i) {
            auto reply = Take(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            // The requests create atoms that do not exist yet, so XCB_NONE here means a failed
            // reply. It stays cached as long as the connection does.
            atoms[i] = reply ? reply->atom : XCB_NONE;
        }
        internedFor = connection;
    }
    return atoms[name];
}

// A property's value, or nothing when it is not there in the given type and format.
ReplyPtr<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                            xcb_atom_t type, std::uint32_t length)
{
    // The length is in units of 32 bits, whatever the property's format: 1 reads one window id, 16
    // reads up to 64 bytes of text. A longer value is cut off there.
    auto reply = Take(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, length), nullptr));
    // The server answers for a missing property too, with type None, and for another type with the
    // actual type and no value; both end here. The format and the value's length are not compared,
    // so callers test them before reading the value.
    if (reply && reply->type != type) reply.reset();
    return reply;
}

// The window that a _NET_SUPPORTING_WM_CHECK property names, or none.
xcb_window_t CheckWindowOf(xcb_connection_t* connection, xcb_window_t window)
{
    auto reply = Property(connection, window, Atom(connection, kCheck), XCB_ATOM_WINDOW, 1);
    // The value's length is in bytes, so 4 is exactly one window id. An empty property of the
    // right type gets this far with length 0 and must not be read.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return XCB_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// A client message about the window to the window manager, the way the EWMH has an
// application send one.
void SendToManager(xcb_connection_t* connection, unsigned long window, xcb_atom_t type,
                   std::array<std::uint32_t, 4> data)
{
    // Starts zeroed: the message has room for five numbers, the caller gives four, and the last
    // stays 0.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = type;
    for (std::size_t i = 0; i < data.size(); ++i) message.data.data32[i] = data[i];
    // Sent to the root window, with the masks under which a window manager listens there, while
    // message.window says which window is meant. Nothing is flushed here, so that a caller can
    // queue several requests and flush once.
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

} // namespace

// ---- the window manager -----------------------------------------------------------------

bool X11WindowManagerRuns()
{
    xcb_connection_t* connection = Connection();
    if (!connection) return true;
    auto root = Take(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, Root(connection)), nullptr));
    // all_event_masks joins what all clients have selected on the root, so the manager's bit shows
    // although another client set it. A failed reply also counts as a running manager.
    return !root || (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

std::string X11WindowManagerName()
{
    xcb_connection_t* connection = Connection();
    if (!connection) return {};
    const xcb_window_t manager = CheckWindowOf(connection, Root(connection));
    // If the window named by the root is gone, the second query fails and gives XCB_NONE, which
    // differs from manager, so a leftover id is refused.
    if (manager == XCB_NONE || CheckWindowOf(connection, manager) != manager) return {};
    auto name = Property(connection, manager, Atom(connection, kNetWmName), Atom(connection, kUtf8String), 16);
    if (!name || name->format != 8) return {};
    // The property's bytes carry no terminating zero, so the length has to be passed along.
    return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
}

bool X11WorkArea(int& left, int& top, int& width, int& height)
{
    xcb_connection_t* connection = Connection();
    if (!connection) return false;
    const xcb_window_t root = Root(connection);
    // Desktop 0 stands if the manager does not publish a current desktop.
    std::uint32_t desktop = 0;
    if (auto current = Property(connection, root, Atom(connection, kCurrentDesktop), XCB_ATOM_CARDINAL, 1);
        current && current->format == 32 && xcb_get_property_value_length(current.get()) == 4)
        desktop = *static_cast<const std::uint32_t*>(xcb_get_property_value(current.get()));
    // Four numbers per desktop; a manager that names more desktops than it gives areas
    // for has the first one's stand for all.
    constexpr std::uint32_t kMostDesktops = 64;
    auto areas = Property(connection, root, Atom(connection, kWorkArea), XCB_ATOM_CARDINAL, 4 * kMostDesktops);
    if (!areas || areas->format != 32) return false;
    // An area is four 32-bit numbers, 16 bytes: a value of 48 bytes gives 3 areas, and an
    // incomplete one at the end is dropped by the division.
    const auto count = static_cast<std::uint32_t>(xcb_get_property_value_length(areas.get())) / 16;
    if (count == 0) return false;
    if (desktop >= count) desktop = 0;
    // For desktop 1 this points at the fifth number. The numbers are read as unsigned, so a
    // negative coordinate becomes a huge one and the range test below refuses it as well.
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(areas.get())) + 4 * desktop;
    // X coordinates are 16-bit.
    for (int i = 0; i < 4; ++i)
        if (value[i] > 0x7FFF) return false;
    if (value[2] == 0 || value[3] == 0) return false;
    // The results are written only after every check has passed; on false the caller's variables
    // keep their values.
    left = static_cast<int>(value[0]);
    top = static_cast<int>(value[1]);
    width = static_cast<int>(value[2]);
    height = static_cast<int>(value[3]);
    return true;
}

// ---- one window -------------------------------------------------------------------------

bool X11WindowWaitsForManager(unsigned long window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    // Both requests are sent before either reply is awaited, which makes it one round trip instead
    // of two.
    const auto rootCookie = xcb_get_window_attributes(connection, Root(connection));
    const auto windowCookie = xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window));
    auto root = Take(xcb_get_window_attributes_reply(connection, rootCookie, nullptr));
    auto own = Take(xcb_get_window_attributes_reply(connection, windowCookie, nullptr));
    // Only "unmapped" counts as waiting. A window that is mapped inside a frame not yet shown is
    // "unviewable": the manager has already taken it. Unlike in X11WindowManagerRuns, a failed
    // reply means no here.
    return root && own && (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0 &&
           own->map_state == XCB_MAP_STATE_UNMAPPED;
}

bool X11WindowGeometry(unsigned long window, int& left, int& top, int& width, int& height)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    const auto id = static_cast<xcb_window_t>(window);
    // Translating the window's own corner (0, 0) gives its place on the root even after the
    // manager has put it in a frame. The position in the geometry reply would be relative to that
    // frame, so only the size is taken from there.
    const auto placeCookie = xcb_translate_coordinates(connection, id, Root(connection), 0, 0);
    const auto sizeCookie = xcb_get_geometry(connection, id);
    auto place = Take(xcb_translate_coordinates_reply(connection, placeCookie, nullptr));
    auto size = Take(xcb_get_geometry_reply(connection, sizeCookie, nullptr));
    // Either request fails if the window no longer exists; the caller's variables are then left
    // alone.
    if (!place || !size) return false;
    left = place->dst_x;
    top = place->dst_y;
    width = size->width;
    height = size->height;
    return true;
}

bool X11ConfigureWindow(unsigned long window, int left, int top, int width, int height)
{
    xcb_connection_t* connection = Connection();
    // The X protocol refuses a width or height of zero, and a negative one would turn into a huge
    // unsigned number in the cast below.
    if (!connection || window == 0 || width <= 0 || height <= 0) return false;
    // In the order of the value mask's bits; a position travels as a signed 32-bit value.
    const std::array<std::uint32_t, 4> values = {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                                 static_cast<std::uint32_t>(width),
                                                 static_cast<std::uint32_t>(height)};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values.data());
    // xcb only buffers requests, and no reply is awaited here that would send them. True therefore
    // means that the request went out, not that the manager granted it.
    xcb_flush(connection);
    return true;
}

bool X11MapWindow(unsigned long window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    // Where a manager redirects the root's substructure, the server passes this on to it as a map
    // request. For a window already mapped it has no effect.
    xcb_map_window(connection, static_cast<xcb_window_t>(window));
    xcb_flush(connection);
    return true;
}

bool X11WithdrawWindow(unsigned long window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    const xcb_window_t root = Root(connection);
    xcb_unmap_window(connection, static_cast<xcb_window_t>(window));
    // A window that is already unmapped, such as a minimised one, produces no real UnmapNotify, so
    // the manager learns of the withdrawal from this event alone. It follows the real unmap, and
    // names the root as the window it is reported to, as ICCCM lays down.
    xcb_unmap_notify_event_t unmap{};
    unmap.response_type = XCB_UNMAP_NOTIFY;
    unmap.event = root;
    unmap.window = static_cast<xcb_window_t>(window);
    unmap.from_configure = 0;
    // No flush is needed after this: waiting for the reply below sends everything buffered. What
    // that reply says about the focus is not used.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&unmap));
    // One round trip: the server has handled both before anything the program sends on
    // another connection afterwards.
    auto focus = Take(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return true;
}

// True means only that the request was sent. Whether the manager followed it shows later in
// X11ActiveWindow.
bool X11AskActivation(unsigned long window, std::uint32_t userTime)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    // An application's request, with no window of the program's active yet.
    SendToManager(connection, window, Atom(connection, kActiveWindow), {1, userTime, XCB_NONE, 0});
    xcb_flush(connection);
    return true;
}

bool X11WindowInOtherState(unsigned long window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    const auto id = static_cast<xcb_window_t>(window);
    // The number ICCCM gives to IconicState in WM_STATE.
    constexpr std::uint32_t kIconicState = 3;
    const xcb_atom_t wmState = Atom(connection, kWmState);
    // WM_STATE has itself as its type, hence the same atom twice. It holds the state and an icon
    // window; the first number is enough, so a value of 4 bytes will do.
    if (auto state = Property(connection, id, wmState, wmState, 2);
        state && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4 &&
        *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) == kIconicState)
        return true;
    // Reads up to 32 state atoms. Without the property the window counts as normal, since the
    // iconic state has been ruled out above.
    auto net = Property(connection, id, Atom(connection, kNetWmState), XCB_ATOM_ATOM, 32);
    if (!net || net->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(net.get()));
    const int count = xcb_get_property_value_length(net.get()) / 4;
    // One match is enough, so a window maximised in a single direction already counts as being in
    // another state.
    for (int i = 0; i < count; ++i)
        for (AtomName other : {kHidden, kMaximizedVert, kMaximizedHorz, kFullscreen})
            if (atoms[i] == Atom(connection, other)) return true;
    return false;
}

bool X11AskNormalState(unsigned long window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    // The EWMH's "remove" action. One such message can name two states at most, so the two
    // directions of maximising share the first message and full-screen needs a second.
    constexpr std::uint32_t kRemove = 0;
    const xcb_atom_t state = Atom(connection, kNetWmState);
    // An application's requests (source 1).
    SendToManager(connection, window, state,
                  {kRemove, Atom(connection, kMaximizedVert), Atom(connection, kMaximizedHorz), 1});
    SendToManager(connection, window, state, {kRemove, Atom(connection, kFullscreen), XCB_NONE, 1});
    // Removing states does not bring back a minimised window; under ICCCM a client leaves the
    // iconic state by mapping its window.
    xcb_map_window(connection, static_cast<xcb_window_t>(window));
    xcb_flush(connection);
    return true;
}

// Returns before the time is known. The time arrives as a PropertyNotify event, which the server
// sends only to clients that have selected property changes on this window; a property of its own
// lets X11IsServerTime tell it from other changes.
bool X11AskServerTime(unsigned long window)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    // Appending nothing changes nothing but still reports a change, with its time.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window),
                        Atom(connection, kTimeProbe), XCB_ATOM_CARDINAL, 32, 0, nullptr);
    xcb_flush(connection);
    return true;
}

bool X11SetUserTime(unsigned long window, std::uint32_t userTime)
{
    xcb_connection_t* connection = Connection();
    if (!connection || window == 0) return false;
    // Replaces the old value, so the property holds exactly one time.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                        Atom(connection, kUserTime), XCB_ATOM_CARDINAL, 32, 1, &userTime);
    xcb_flush(connection);
    return true;
}

// A manager with no active window may write None, which is 0 as well, so callers cannot tell that
// from a missing property or a missing connection.
unsigned long X11ActiveWindow()
{
    xcb_connection_t* connection = Connection();
    if (!connection) return 0;
    auto reply = Property(connection, Root(connection), Atom(connection, kActiveWindow), XCB_ATOM_WINDOW, 1);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

namespace {
// Shared test of the two readers below. It matches a removal of the property as well as a new
// value, since the event's state is not looked at, and writes `time` only on a match.
bool IsPropertyChange(const void* event, unsigned long window, AtomName name, std::uint32_t& time)
{
    xcb_connection_t* connection = Connection();
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    // The top bit of the type marks events that a client sent with SendEvent; masking it off lets
    // 0x9c and 0x1c both count as PropertyNotify (28). The type is tested before the cast, as the
    // other fields have their meaning only for that type.
    if (!connection || (generic->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(event);
    if (change->window != window || change->atom != Atom(connection, name)) return false;
    time = change->time;
    return true;
}
} // namespace

bool X11IsServerTime(const void* event, unsigned long window, std::uint32_t& time)
{
    return IsPropertyChange(event, window, kTimeProbe, time);
}

bool X11IsWindowStateChange(const void* event, unsigned long window, std::uint32_t& time)
{
    return IsPropertyChange(event, window, kWmState, time);
}

bool X11IsCloseMessage(const void* event, unsigned long window)
{
    xcb_connection_t* connection = Connection();
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    if (!connection || (generic->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(event);
    // WM_PROTOCOLS messages serve several protocols, and the first number says which; without that
    // test a manager's ping or focus message would pass for a close.
    return client->window == window && client->format == 32 && client->type == Atom(connection, kProtocols) &&
           client->data.data32[0] == Atom(connection, kDeleteWindow);
}

// Needs no connection, as no atom is compared.
bool X11IsFocusLost(const void* event, unsigned long window)
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    if ((generic->response_type & 0x7f) != XCB_FOCUS_OUT) return false;
    const auto* focus = static_cast<const xcb_focus_out_event_t*>(event);
    // The mode test leaves out focus changes caused by a keyboard grab starting or ending, as when
    // a manager's key is pressed; the detail test leaves out a move to a child window.
    return focus->event == window && focus->mode == XCB_NOTIFY_MODE_NORMAL && focus->detail != XCB_NOTIFY_DETAIL_INFERIOR;
}

// Modifier keys count too: pressing Shift alone is a key press. `event` is the window the key was
// reported to, so one reported to a child window does not match.
bool X11IsKeyPress(const void* event, unsigned long window)
{
    const auto* generic = static_cast<const xcb_generic_event_t*>(event);
    return (generic->response_type & 0x7f) == XCB_KEY_PRESS &&
           static_cast<const xcb_key_press_event_t*>(event)->event == window;
}
