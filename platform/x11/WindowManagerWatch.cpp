// WindowManagerWatch (see WindowManagerWatch.h): the frame's place, the dropped map
// request and the watch's entry points; activation and the window's state are in
// WindowManagerActivation.cpp.
#include "platform/x11/WindowManagerWatch.h"

#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/x11/WindowManagerWatchImpl.h"
#include "platform/x11/X11OwnWindows.h"

namespace {
// The frame watch: every 25 ms for the first 3 s, then every 250 ms up to half a minute:
// on a loaded machine the window manager can take seconds to frame a new window.
constexpr int kFrameWatchQuickInterval = 25;
constexpr int kFrameWatchSlowInterval = 250;
constexpr int kFrameWatchQuickChecks = 120;
constexpr int kFrameWatchAllChecks = kFrameWatchQuickChecks + 108;
// A move of the frame to its place (with the client area at its size) is asked again
// when the manager has answered the last one with another place or size, or after this
// many checks without an answer; after kMaxRefusedMoves such moves the manager's place
// stands (one that keeps windows off a panel must not be fought).
constexpr int kChecksBeforeAskingAgain = 10;
constexpr int kMaxRefusedMoves = 8;
constexpr int kChecksInPlace = 4;
// The map watch, until the first picture: once a second for half a minute.
constexpr int kMapWatchInterval = 1000;
constexpr int kMapWatchChecks = 30;
} // namespace

// ---- the frame's place ------------------------------------------------------------------

namespace {
// Qt keeps a screen's top-left corner in the server's pixels and scales what lies
// beyond it by the window's ratio.
QPoint ScreenOrigin(const QWidget* window)
{
    return window->screen() ? window->screen()->geometry().topLeft() : QPoint();
}
} // namespace

// The client area as the server has it, in the window's own pixels (Qt's, where the
// window is scaled); Qt's own idea of it where the server cannot be asked.
QRect WindowManagerWatch::Impl::ClientAtServer() const
{
    int left = 0, top = 0, width = 0, height = 0;
    if (!X11WindowGeometry(Id(), left, top, width, height)) return window_->geometry();
    const qreal ratio = window_->devicePixelRatioF();
    const QPoint origin = ScreenOrigin(window_);
    return QRect(origin + (QPoint(left, top) - origin) / ratio, QSize(width, height) / ratio);
}

// Asks the server for the client area at `client` (the window's own pixels). Through Qt
// where Qt has another idea of it; past Qt where Qt takes it as there already (a request
// the manager dropped), since Qt would ask nothing.
void WindowManagerWatch::Impl::AskServer(const QRect& client) const
{
    if (window_->geometry() != client) {
        window_->setGeometry(client);
        return;
    }
    const qreal ratio = window_->devicePixelRatioF();
    const QPoint origin = ScreenOrigin(window_);
    const QPoint place = origin + (client.topLeft() - origin) * ratio;
    const QSize size = client.size() * ratio;
    X11ConfigureWindow(Id(), place.x(), place.y(), size.width(), size.height());
}

// The frame is corrected to the place anew: after a return from another state, or
// with a new place.
void WindowManagerWatch::Impl::Unsettle()
{
    settled_ = false;
    asked_ = false;
    refusedMoves_ = 0;
    checksInPlace_ = 0;
    if (painted_) WatchFrame();
    if (fit_) fit_();
}

// Where the screen changes under a window that stands where it was placed (the mode
// set at start undone by a manager that starts together with the program, a user's
// switch), the window is centred on the screen as it is now; one the pupil has moved
// stays where it is.
void WindowManagerWatch::Impl::ScreenChanged()
{
    if (!window_ || !hasPlace_ || !window_->isVisible() || !placeAgain_) return;
    const QWindow* handle = window_->windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    const QPoint frame = ClientAtServer().topLeft() - QPoint(m.left(), m.top());
    if (settled_ && frame != place_) return;
    const QPoint before = place_;
    placeAgain_();
    if (place_ != before) Unsettle();
}

// Until the window manager has framed the window, the frame may land off the
// placement, and the client area off the size that fits it; correct that until it is
// right once, and leave later moves to the user. The frame's place is derived from the
// client's position, since Qt's own frame position can still be the one asked for, and
// it is corrected by the client's position too, which means the same to every window
// manager.
//
// The frame counts as in place once the frame watch has seen it there a few checks in
// a row: a manager that returns a window from another state (kwin_x11 from full
// screen) may put it in its own place after it has passed through the right one.
void WindowManagerWatch::Impl::CorrectPlace(bool check)
{
    if (!window_ || !hasPlace_ || settled_ || !window_->isVisible()) return;
    const QWindow* handle = window_->windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    if (m.isNull()) return;
    // Asked of the server: Qt takes a move or a resize as done when it asks for it, and a
    // manager may refuse it, put the window elsewhere while Qt has not heard of it yet, or
    // drop it unanswered (fluxbox, busy adopting the window, a resize).
    const QRect client = ClientAtServer();
    const QPoint frame = client.topLeft() - QPoint(m.left(), m.top());
    if (frame == place_ && client.size() == window_->size()) {
        if (check && ++checksInPlace_ >= kChecksInPlace) settled_ = true;
        return;
    }
    checksInPlace_ = 0;
    if (asked_ && client == clientWhenAsked_ && checksSinceAsked_ < kChecksBeforeAskingAgain) return;
    if (asked_ && ++refusedMoves_ > kMaxRefusedMoves) {
        settled_ = true;
        return;
    }
    asked_ = true;
    clientWhenAsked_ = client;
    checksSinceAsked_ = 0;
    AskServer(QRect(place_ + QPoint(m.left(), m.top()), window_->size()));
}

// The window manager reports its frame when it is ready, not always with an event
// that reaches the window; look again until the frame is in place. Where no window
// manager runs, no frame comes and there is nothing to watch.
void WindowManagerWatch::Impl::WatchFrame()
{
    if (settled_ || !window_ || !window_->isVisible() || !X11WindowManagerRuns()) return;
    if (!frameWatch_) {
        frameWatch_ = new QTimer(this);
        QObject::connect(frameWatch_, &QTimer::timeout, this, [this] {
            ++checksSinceAsked_;
            if (fit_) fit_();
            CorrectPlace(true);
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

// ---- the dropped map request --------------------------------------------------------------

// A window manager that is still starting when the window is shown may drop the
// request to map it (openbox does, in a session that starts it and the trainer
// together): the window would never show, with the display switched. Until the first
// picture, look once a second whether the window is still unmapped while a window
// manager runs, and ask again. The first picture, normally well within the first
// second, stops the watch before it ever wakes the program.
void WindowManagerWatch::Impl::WatchMap()
{
    if (!mapWatch_) {
        mapWatch_ = new QTimer(this);
        mapWatch_->setInterval(kMapWatchInterval);
        QObject::connect(mapWatch_, &QTimer::timeout, this, [this] {
            if (painted_ || !window_ || !window_->isVisible() || ++mapChecks_ > kMapWatchChecks) {
                mapWatch_->stop();
                return;
            }
            if (X11WindowWaitsForManager(Id())) X11MapWindow(Id());
        });
    }
    mapChecks_ = 0;
    mapWatch_->start();
}

// ---- the watch's entry points ---------------------------------------------------------

WindowManagerWatch::WindowManagerWatch(QWidget* window, std::function<void()> fitToFrame,
                                       std::function<void()> placeAgain)
    : impl_(std::make_unique<Impl>(window, std::move(fitToFrame), std::move(placeAgain)))
{
}

WindowManagerWatch::~WindowManagerWatch() = default;

void WindowManagerWatch::SetCloseBoxOnly(bool on) { impl_->closeBoxOnly_ = on; }

void WindowManagerWatch::SetPlace(int left, int top)
{
    impl_->hasPlace_ = true;
    impl_->place_ = QPoint(left, top);
}

// The window keeps the normal type under every manager, also where a toolbar's would
// keep a minimise button off its frame (openbox): a toolbar loses its task-bar button
// (tint2, lxpanel), and a pupil could neither find nor close the trainer from the panel;
// a minimised window comes back at once instead (StateMayHaveChanged).
void WindowManagerWatch::Created() { impl_->Filter(); }

void WindowManagerWatch::Shown()
{
    // The first time, the frame watch waits for the first picture (FirstPainted): asking
    // the server whether a window manager runs would hold it up.
    if (impl_->painted_)
        impl_->WatchFrame();
    else
        impl_->WatchMap();
}

void WindowManagerWatch::FirstPainted()
{
    if (impl_->painted_) return;
    impl_->painted_ = true;
    if (impl_->mapWatch_) impl_->mapWatch_->stop();
    impl_->WatchFrame();
}

void WindowManagerWatch::FrameMayHaveMoved()
{
    impl_->StateMayHaveChanged();
    impl_->CorrectPlace(false);
}
