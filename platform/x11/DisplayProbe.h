// Questions about the X server on $DISPLAY (kept apart from the form headers, since
// Xlib's names clash with them).
#pragma once

bool CanOpenXDisplay();

// On a display of 256 colours or fewer, the id of the root window's visual: the program
// asks Qt to make its windows with it, so that they share the default colormap, which is
// installed with or without a window manager. Qt would take the first 8-bit visual,
// PseudoColor, whose colours need a colormap of their own. 0 on deeper displays, and
// where no X server answers.
unsigned long RootVisualOfFewColours();
