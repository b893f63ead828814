// What the Qt side knows, for the display calls that talk to X11 without including Qt.
#pragma once

// True when the display calls may use the X server that DISPLAY names: when Qt draws
// on X11, or when there is no GUI application object at all. Under Qt's offscreen or
// Wayland platforms that server is not the one the program shows its window on (or is
// XWayland, which fakes mode changes), so it must be left alone.
bool X11ServerIsOurs();

// The primary screen's size in pixels as Qt has it; false without a GUI application
// object or without a screen.
bool X11QtScreenSize(int& width, int& height);

// The number of the GUI thread's event-loop turn: it changes each time the loop waits
// for events or wakes up. False without an application object or event loop.
bool X11QtEventLoopTurn(unsigned long& turn);
