// What a modal box over the main window needs from the window manager and the X server.
#pragma once

#include <functional>
#include <memory>

class QWidget;

// For the length of its scope:
// - the box gets the window type that keeps a minimise button off its frame when it is
//   about to be mapped (WindowManagerRules.h): a minimised modal box would leave the
//   pupil with a window that takes no input and nothing to bring the box back by;
// - a close message from outside for `owner` (a window manager's close command, a session
//   manager's WM_DELETE_WINDOW), which Qt drops for a window that the box blocks as it
//   drops its input, is seen first and calls `onOwnerClose`; Qt's own handling goes on.
class ModalBoxWatch {
public:
    ModalBoxWatch(QWidget* box, QWidget* owner, std::function<void()> onOwnerClose);
    ~ModalBoxWatch();
    ModalBoxWatch(const ModalBoxWatch&) = delete;
    ModalBoxWatch& operator=(const ModalBoxWatch&) = delete;

private:
    class Filters;
    std::unique_ptr<Filters> filters_;
};
