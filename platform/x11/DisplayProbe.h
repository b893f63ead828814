// Questions about the X server on $DISPLAY (kept apart from the form headers, since
// Xlib's names clash with them).
#pragma once

bool CanOpenXDisplay();

// False when it is known that no window manager runs, so that no frame will come to a
// top-level window; true when one runs or where the program does not draw on that
// server (the offscreen and Wayland platforms).
bool WindowManagerMayFrame();

// True when the running window manager keeps a minimise button on a normal window
// whatever its Motif hints say (openbox does so by design) and drops it only for a
// toolbar window. False without a window manager, on another one, and where the program
// does not draw on that server.
bool WindowManagerIgnoresMotifFunctions();

// Unmaps a top-level window of the program at the server, on the kept connection, the
// way a client withdraws it (with the synthetic UnmapNotify that tells a window manager
// so), without Qt's bookkeeping. False where the program does not draw on that server.
bool WithdrawWindowAtServer(unsigned long window);

// True when a window manager redirects the root and a top-level window of the program is
// still not mapped: a manager that was starting when the request came may have dropped
// it (openbox does), and the window would never show. False where the program does not
// draw on that server.
bool WindowWaitsForWindowManager(unsigned long window);

// Asks for a top-level window of the program to be mapped, on the kept connection. A
// manager that has an earlier request already and is only slow takes this one for a
// window it manages: at most a raise. False where the program does not draw on that
// server.
bool MapWindowAtServer(unsigned long window);

// On a display of 256 colours or fewer, the id of the root window's visual: the program
// asks Qt to make its windows with it, so that they share the default colormap, which is
// installed with or without a window manager. Qt would take the first 8-bit visual,
// PseudoColor, whose colours need a colormap of their own. 0 on deeper displays, and
// where no X server answers.
unsigned long RootVisualOfFewColours();
