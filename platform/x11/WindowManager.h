// The window manager that frames the program's windows, as far as the frame's buttons
// depend on it.
#pragma once

// True when the running window manager keeps a minimise button on a normal window
// whatever its Motif hints say (openbox does so by design) and drops it only for a
// toolbar window. False without a window manager, on another one, and when the
// program does not show its windows on that X server.
bool WindowManagerIgnoresMotifFunctions();
