// A close message from outside (a window manager's close command, a session manager's
// WM_DELETE_WINDOW) for a window that a modal box blocks.
#pragma once

#include <functional>
#include <memory>

class QWidget;

// Qt drops a close message for a window that a modal box blocks, as it drops its input.
// For the length of its scope this watch sees such a message for `window` first, on X11,
// and calls `onClose`; Qt's own handling goes on as before.
class BlockedCloseWatch {
public:
    BlockedCloseWatch(QWidget* window, std::function<void()> onClose);
    ~BlockedCloseWatch();
    BlockedCloseWatch(const BlockedCloseWatch&) = delete;
    BlockedCloseWatch& operator=(const BlockedCloseWatch&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};
