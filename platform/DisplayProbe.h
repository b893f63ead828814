// Questions about the X server on $DISPLAY (kept apart from the form headers, since
// Xlib's names clash with them).
#pragma once

bool CanOpenXDisplay();

// False when it is known that no window manager runs, so that no frame will come to a
// top-level window; true when one runs or where the program does not draw on that
// server (the offscreen and Wayland platforms).
bool WindowManagerMayFrame();
