// WindowManagerWatch: everything a top-level window needs to know about the window
// manager that takes it: its window type, the map request a starting manager may drop,
// the frame that lands off the window's placement, and the timers and bounded retries
// that follow the manager until the frame is in place.
//
// The form tells the watch what happens to its window (created, shown, first painted,
// an event after which the frame may have moved); the watch asks the form to fit its
// client area to the frame whenever that may have changed, and to place the window
// again where the screen changed under a window that stands where it was placed. Once
// the manager has taken the window, the watch asks for it to be the active window; a
// window that the manager (or a panel, or a key of the manager's) minimises, maximises
// or makes full-screen is brought back to its normal state and place at once. The rules
// for particular managers are in WindowManagerRules.h.
#pragma once

#include <functional>
#include <memory>

class QWidget;

class WindowManagerWatch {
public:
    // `window` is the form's top-level widget; `fitToFrame` fits its client area to the
    // frame the manager gave it; `placeAgain` applies the form's placement rule anew
    // (it calls SetPlace).
    WindowManagerWatch(QWidget* window, std::function<void()> fitToFrame, std::function<void()> placeAgain);
    ~WindowManagerWatch();
    WindowManagerWatch(const WindowManagerWatch&) = delete;
    WindowManagerWatch& operator=(const WindowManagerWatch&) = delete;

    // The frame is to offer the close box only (a dialog frame): the window is kept out
    // of the minimised, maximised and full-screen states.
    void SetCloseBoxOnly(bool on);
    // The frame's top-left corner is to stand at (left, top) once the window is shown.
    void SetPlace(int left, int top);

    // The native window exists, still hidden.
    void Created();
    // The window has been asked to show.
    void Shown();
    // The window's first picture is on the screen.
    void FirstPainted();
    // The window moved, was resized or activated, or its frame or state changed.
    void FrameMayHaveMoved();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
