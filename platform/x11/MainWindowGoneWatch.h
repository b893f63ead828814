// The main window destroyed or unmapped by another program (xdotool windowclose or
// windowunmap, a misbehaving panel): without a window the program would run on with the
// display switched and nothing to close it by, so it ends as a close does.
//
// A window manager unmaps a window too, while it reparents it (then maps it again at
// once) and when it iconifies it (then the window's WM_STATE says Iconic); neither counts.
// So an unmap is judged a moment later: the window still unmapped and not iconic.
#pragma once

#include <functional>

// `mainWindow` gives the main window's id while the program means it to be shown, else 0;
// `close` makes the close request. From when the application object exists.
void WatchMainWindowGone(std::function<unsigned long()> mainWindow, std::function<void()> close);
