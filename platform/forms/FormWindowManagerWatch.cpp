// TForm: the watches that follow the window manager while it takes a newly shown window,
// until its frame is in place and its first picture is on the screen.
#include "platform/forms/Form.h"

#include <QTimer>

#include "platform/forms/FormWidget.h"
#include "platform/x11/DisplayProbe.h"

// The window manager reports its frame when it is ready, not always with an event that
// reaches the window; look again until the frame is in place. Where no window manager
// runs, no frame comes and there is nothing to watch.
namespace {
// Every 25 ms for the first 3 s, then every 250 ms up to half a minute: on a loaded
// machine the window manager can take seconds to frame a new window.
constexpr int kFrameWatchQuickInterval = 25;
constexpr int kFrameWatchSlowInterval = 250;
constexpr int kFrameWatchQuickChecks = 120;
constexpr int kFrameWatchAllChecks = kFrameWatchQuickChecks + 108;
} // namespace

void TForm::WatchFrame()
{
    if (settled_ || !window_->isVisible() || !WindowManagerMayFrame()) return;
    if (!frameWatch_) {
        frameWatch_ = new QTimer(window_);
        QObject::connect(frameWatch_, &QTimer::timeout, window_, [this] {
            FitToFrame();
            if (settled_ || ++frameChecks_ >= kFrameWatchAllChecks)
                frameWatch_->stop();
            else if (frameChecks_ == kFrameWatchQuickChecks)
                frameWatch_->setInterval(kFrameWatchSlowInterval);
        });
    }
    frameChecks_ = 0;
    frameWatch_->setInterval(kFrameWatchQuickInterval);
    frameWatch_->start();
}

// A window manager that is still starting when the window is shown may drop the request
// to map it (openbox does, in a session that starts it and the trainer together): the
// window would never show, with the display switched. Until the first picture, look once
// a second whether the window is still unmapped while a window manager runs, and ask
// again. The first picture, normally well within the first second, stops the watch
// before it ever wakes the program.
//
// Such a manager may also have been too young to be named when the window was made, so
// the window may still lack the type it asks for: that is given first, and the map asked
// for at the next look, once Qt has sent the type on its own connection.
namespace {
constexpr int kMapWatchInterval = 1000;
constexpr int kMapWatchChecks = 30;
} // namespace

void TForm::WatchMap()
{
    if (!mapWatch_) {
        mapWatch_ = new QTimer(window_);
        mapWatch_->setInterval(kMapWatchInterval);
        QObject::connect(mapWatch_, &QTimer::timeout, window_, [this] {
            if (painted_ || !window_->isVisible() || ++mapChecks_ > kMapWatchChecks) {
                mapWatch_->stop();
                return;
            }
            const auto window = static_cast<unsigned long>(window_->winId());
            if (WindowWaitsForWindowManager(window) && !TypeForWindowManager()) MapWindowAtServer(window);
        });
    }
    mapChecks_ = 0;
    mapWatch_->start();
}

void TForm::StopMapWatch()
{
    if (mapWatch_) mapWatch_->stop();
}
