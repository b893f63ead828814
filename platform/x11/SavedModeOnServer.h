// The saved display mode read from the X server and set on it again, on an xcb connection.
//
// xcb rather than Xlib: these calls run on a thread of their own as well (ModeRestore.h),
// and Xlib's error handlers are process-wide, shared with Qt and the GUI thread's calls,
// where xcb hands each request's error back to the caller.
//
// Private to the platform layer.
#pragma once

#include <optional>

#include <xcb/xcb.h>

#include "platform/x11/SavedMode.h"

// True once RandR 1.3 or later answers on the connection (needed before the calls below).
bool XcbHasRandr13(xcb_connection_t* connection);

// The primary output's mode as it is shown now (the RandR primary output, else the first
// connected output with an active CRTC, the one the switch changes), with the screen's
// size. The millimetres are those of the connection's setup data, true for a connection
// opened after the last change. Nothing without such an output.
std::optional<SavedMode> ReadPrimaryMode(xcb_connection_t* connection, xcb_window_t root, const xcb_screen_t& screen);

// True when the screen shows the saved mode exactly: the CRTC in that mode at its place
// and turn, and the screen at its size in pixels and millimetres (from the setup data,
// as above).
bool ShowsSavedMode(xcb_connection_t* connection, xcb_window_t root, const xcb_screen_t& screen, const SavedMode& saved);

// Puts the saved mode back: makes the mode again from its timings if the output no longer
// has it, sets the CRTC, and gives the screen the saved size, larger only where another
// active CRTC needs it (at the same dots per inch). The caller holds the server grab. False
// if any step failed.
bool ApplySavedMode(xcb_connection_t* connection, xcb_window_t root, const xcb_screen_t& screen, const SavedMode& saved);
