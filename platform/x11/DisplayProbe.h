// Questions about the X server on $DISPLAY (kept apart from the form headers, since
// Xlib's names clash with them).
#pragma once

bool CanOpenXDisplay();

// False when it is known that no window manager runs, so that no frame will come to a
// top-level window; true when one runs or where the program does not draw on that
// server (the offscreen and Wayland platforms).
bool WindowManagerMayFrame();

// Unmaps a top-level window of the program at the server, on the kept connection, the
// way a client withdraws it (with the synthetic UnmapNotify that tells a window manager
// so), without Qt's bookkeeping. False where the program does not draw on that server.
bool WithdrawWindowAtServer(unsigned long window);
