// Requests about the program's own top-level windows, made on Qt's own X connection so
// that they reach the server in order with Qt's (a map after the type Qt has just sent,
// an unmap after the last picture). Every call does nothing and answers false where
// the program does not draw on X11 (the offscreen and Wayland platforms).
//
// Window ids are the native window ids that Qt gives (QWidget::winId()).
#pragma once

#include <cstdint>
#include <string>

// Whether a window manager runs: one that frames windows redirects the root window's
// substructure; only one client can, and ICCCM has every window manager do it. True
// where that cannot be asked (not on X11), so that a caller waits for a frame rather
// than giving up on one.
bool X11WindowManagerRuns();

// The running window manager's name as the EWMH has a client read it: the root window's
// _NET_SUPPORTING_WM_CHECK names a window of the manager's that names itself in the same
// property (so a stale property of a manager that has gone is not believed), and that
// window's _NET_WM_NAME is the name. Empty without one.
std::string X11WindowManagerName();

// The work area of the current desktop (_NET_WORKAREA: the root window less the panels
// and docks), in device pixels; false where the manager gives none.
bool X11WorkArea(int& left, int& top, int& width, int& height);

// True when a window manager redirects the root and the window is still not mapped: a
// manager that was starting when the request came may have dropped it.
bool X11WindowWaitsForManager(unsigned long window);

// Where the window's top-left corner stands in the root window now and its size, asked of
// the server in its pixels (Qt's own idea of them is what it asked for last until the
// manager answers, and stays so where the manager drops the request).
bool X11WindowGeometry(unsigned long window, int& left, int& top, int& width, int& height);

// Asks for the window at (left, top) in the root window with the given size, in the
// server's pixels, past Qt, which asks nothing for a geometry it takes as granted.
bool X11ConfigureWindow(unsigned long window, int left, int top, int width, int height);

// Asks again for the window to be mapped.
bool X11MapWindow(unsigned long window);

// Unmaps the window at the server the way a client withdraws it (with the synthetic
// UnmapNotify that tells a window manager so), without Qt's bookkeeping, and waits until
// the server has done it: what the program asks on another connection afterwards (the
// display mode's) comes after it.
bool X11WithdrawWindow(unsigned long window);

// Asks the window manager to make the window the active one, as an application asks for
// its own window (source 1) with the time of the user's last action in it.
bool X11AskActivation(unsigned long window, std::uint32_t userTime);

// The window the manager names active (_NET_ACTIVE_WINDOW on the root), 0 for none.
unsigned long X11ActiveWindow();

// Whether the window is minimised (WM_STATE iconic), maximised or full-screen
// (_NET_WM_STATE) as the manager has it now, asked of the server.
bool X11WindowInOtherState(unsigned long window);
// Asks the manager for the window's normal state: none of maximised (either way) and
// full-screen, as an application asks (_NET_WM_STATE, source 1), and mapped.
bool X11AskNormalState(unsigned long window);

// Asks the server for its time now: the answer is a property change on the window,
// which X11IsServerTime reads.
bool X11AskServerTime(unsigned long window);

// Writes the window's _NET_WM_USER_TIME.
bool X11SetUserTime(unsigned long window, std::uint32_t userTime);

// Readers of the xcb events that Qt's native event filters see (`event` is an
// xcb_generic_event_t). A change of the window's WM_STATE, with the server's time of it;
// a close message (WM_DELETE_WINDOW) for the window.
bool X11IsWindowStateChange(const void* event, unsigned long window, std::uint32_t& time);
bool X11IsCloseMessage(const void* event, unsigned long window);
// The answer to X11AskServerTime, with the time.
bool X11IsServerTime(const void* event, unsigned long window, std::uint32_t& time);
// A key typed in the window.
bool X11IsKeyPress(const void* event, unsigned long window);
// The window lost the keyboard focus to another window (not to one of its own).
bool X11IsFocusLost(const void* event, unsigned long window);
