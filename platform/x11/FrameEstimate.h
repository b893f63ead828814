// The window manager's frame around a client area, and the frame assumed before any
// manager has framed the trainer's window. What was measured on each manager stays in
// the source file, with the rest of the program's knowledge of them under platform/x11.
#pragma once

// The manager's frame around the client area, in the window's pixels.
struct WindowFrame {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// The frame a window is fitted for while no manager has framed it yet: no smaller than
// the frame of any manager measured.
WindowFrame FrameEstimate();
