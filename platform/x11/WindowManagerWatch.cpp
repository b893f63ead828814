// WindowManagerWatch (see WindowManagerWatch.h).
//
// Sections: the frame's place; the dropped map request; the watch's entry points.
#include "platform/x11/WindowManagerWatch.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/x11/WindowManagerRules.h"
#include "platform/x11/X11OwnWindows.h"

namespace {
// The frame watch: every 25 ms for the first 3 s, then every 250 ms up to half a minute:
// on a loaded machine the window manager can take seconds to frame a new window.
constexpr int kFrameWatchQuickInterval = 25;
constexpr int kFrameWatchSlowInterval = 250;
constexpr int kFrameWatchQuickChecks = 120;
constexpr int kFrameWatchAllChecks = kFrameWatchQuickChecks + 108;
// A move of the frame to its place is asked again when the manager has answered the
// last one with another place, or after this many checks without an answer; after
// kMaxRefusedMoves such moves the manager's place stands (one that keeps windows off a
// panel must not be fought).
constexpr int kChecksBeforeAskingAgain = 10;
constexpr int kMaxRefusedMoves = 8;
// The map watch, until the first picture: once a second for half a minute.
constexpr int kMapWatchInterval = 1000;
constexpr int kMapWatchChecks = 30;
} // namespace

class WindowManagerWatch::Impl : public QObject {
public:
    Impl(QWidget* window, std::function<void()> fit) : window_(window), fit_(std::move(fit)) {}

    QPointer<QWidget> window_;
    std::function<void()> fit_;
    bool closeBoxOnly_ = false;
    bool hasPlace_ = false;
    QPoint place_;
    bool settled_ = false; // the frame reached its place once (or the manager's stands)
    bool asked_ = false;   // a move to the place is on its way
    QPoint frameWhenAsked_;
    int checksSinceAsked_ = 0;
    int refusedMoves_ = 0;
    QTimer* frameWatch_ = nullptr;
    int frameChecks_ = 0;
    QTimer* mapWatch_ = nullptr;
    int mapChecks_ = 0;
    bool painted_ = false;

    unsigned long Id() const { return window_ ? static_cast<unsigned long>(window_->winId()) : 0; }

    // ---- the frame's place ------------------------------------------------------------

    // Until the window manager has framed the window, the frame may land off the
    // placement; correct that until it is right once, and leave later moves to the user.
    // The frame's place is derived from the client's position, since Qt's own frame
    // position can still be the one asked for, and it is corrected by the client's
    // position too, which means the same to every window manager.
    void CorrectPlace()
    {
        if (!window_ || !hasPlace_ || settled_ || !window_->isVisible()) return;
        const QWindow* handle = window_->windowHandle();
        const QMargins m = handle ? handle->frameMargins() : QMargins();
        if (m.isNull()) return;
        const QPoint frame = window_->geometry().topLeft() - QPoint(m.left(), m.top());
        if (frame == place_) {
            settled_ = true;
            return;
        }
        if (asked_ && frame == frameWhenAsked_ && checksSinceAsked_ < kChecksBeforeAskingAgain) return;
        if (asked_ && ++refusedMoves_ > kMaxRefusedMoves) {
            settled_ = true;
            return;
        }
        asked_ = true;
        frameWhenAsked_ = frame;
        checksSinceAsked_ = 0;
        window_->setGeometry(QRect(place_ + QPoint(m.left(), m.top()), window_->size()));
    }

    // The window manager reports its frame when it is ready, not always with an event
    // that reaches the window; look again until the frame is in place. Where no window
    // manager runs, no frame comes and there is nothing to watch.
    void WatchFrame()
    {
        if (settled_ || !window_ || !window_->isVisible() || !X11WindowManagerRuns()) return;
        if (!frameWatch_) {
            frameWatch_ = new QTimer(this);
            QObject::connect(frameWatch_, &QTimer::timeout, this, [this] {
                ++checksSinceAsked_;
                if (fit_) fit_();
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

    // ---- the dropped map request ------------------------------------------------------

    // A window manager that is still starting when the window is shown may drop the
    // request to map it (openbox does, in a session that starts it and the trainer
    // together): the window would never show, with the display switched. Until the first
    // picture, look once a second whether the window is still unmapped while a window
    // manager runs, and ask again. The first picture, normally well within the first
    // second, stops the watch before it ever wakes the program.
    //
    // Such a manager may also have been too young to be named when the window was made,
    // so the window may still lack the type it asks for: that is given first, and the map
    // asked for at the next look, once Qt has sent the type.
    void WatchMap()
    {
        if (!mapWatch_) {
            mapWatch_ = new QTimer(this);
            mapWatch_->setInterval(kMapWatchInterval);
            QObject::connect(mapWatch_, &QTimer::timeout, this, [this] {
                if (painted_ || !window_ || !window_->isVisible() || ++mapChecks_ > kMapWatchChecks) {
                    mapWatch_->stop();
                    return;
                }
                if (X11WindowWaitsForManager(Id()) && !TypeForManager()) X11MapWindow(Id());
            });
        }
        mapChecks_ = 0;
        mapWatch_->start();
    }

    // A close-box-only frame offers no minimise button, also where only its type can say so.
    bool TypeForManager()
    {
        return closeBoxOnly_ && window_ && TypeWithoutMinimiseWhereNeeded(window_->windowHandle());
    }
};

// ---- the watch's entry points ---------------------------------------------------------

WindowManagerWatch::WindowManagerWatch(QWidget* window, std::function<void()> fitToFrame)
    : impl_(std::make_unique<Impl>(window, std::move(fitToFrame)))
{
}

WindowManagerWatch::~WindowManagerWatch() = default;

void WindowManagerWatch::SetCloseBoxOnly(bool on) { impl_->closeBoxOnly_ = on; }

void WindowManagerWatch::SetPlace(int left, int top)
{
    impl_->hasPlace_ = true;
    impl_->place_ = QPoint(left, top);
}

void WindowManagerWatch::Created() { impl_->TypeForManager(); }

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

void WindowManagerWatch::FrameMayHaveMoved() { impl_->CorrectPlace(); }
