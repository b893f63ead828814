// WindowManagerWatch (see WindowManagerWatch.h).
//
// Sections: the frame's place; the dropped map request; activation and the window's
// state; the watch's entry points.
#include "platform/x11/WindowManagerWatch.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
constexpr int kChecksInPlace = 4;
// The map watch, until the first picture: once a second for half a minute.
constexpr int kMapWatchInterval = 1000;
constexpr int kMapWatchChecks = 30;
// Activation asked for again, until the pupil's first key, where no window is active
// half a second after the request or after the focus was taken away.
constexpr int kMaxActivationsAgain = 4;
constexpr int kActivationLookAgain = 500;
// After a return to the normal state, the manager's state is looked at again this often.
constexpr int kStateLookAgain = 250;
constexpr int kStateLooks = 8;
} // namespace

class WindowManagerWatch::Impl : public QObject, public QAbstractNativeEventFilter {
public:
    Impl(QWidget* window, std::function<void()> fit, std::function<void()> placeAgain)
        : window_(window), fit_(std::move(fit)), placeAgain_(std::move(placeAgain))
    {
    }

    ~Impl() override
    {
        if (filtering_ && qGuiApp) qGuiApp->removeNativeEventFilter(this);
    }

    QPointer<QWidget> window_;
    std::function<void()> fit_;
    std::function<void()> placeAgain_;
    bool closeBoxOnly_ = false;
    bool hasPlace_ = false;
    QPoint place_;
    bool settled_ = false; // the frame reached its place once (or the manager's stands)
    bool asked_ = false;   // a move to the place is on its way
    QPoint frameWhenAsked_;
    int checksSinceAsked_ = 0;
    int refusedMoves_ = 0;
    int checksInPlace_ = 0;
    QTimer* frameWatch_ = nullptr;
    int frameChecks_ = 0;
    QTimer* mapWatch_ = nullptr;
    int mapChecks_ = 0;
    bool painted_ = false;
    bool filtering_ = false;
    bool restoring_ = false; // a return to the normal state is on its way
    int restoreChecks_ = 0;
    bool pendingActivation_ = false; // asked the server's time to ask for activation with
    bool used_ = false;          // the pupil has typed in the window
    int askedAgain_ = 0;

    unsigned long Id() const { return window_ ? static_cast<unsigned long>(window_->winId()) : 0; }

    // ---- the frame's place ------------------------------------------------------------

    // The frame is corrected to the place anew: after a return from another state, or
    // with a new place.
    void Unsettle()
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
    void ScreenChanged()
    {
        if (!window_ || !hasPlace_ || !window_->isVisible() || !placeAgain_) return;
        const QWindow* handle = window_->windowHandle();
        const QMargins m = handle ? handle->frameMargins() : QMargins();
        const QPoint frame = window_->geometry().topLeft() - QPoint(m.left(), m.top());
        if (settled_ && frame != place_) return;
        const QPoint before = place_;
        placeAgain_();
        if (place_ != before) Unsettle();
    }

    // Until the window manager has framed the window, the frame may land off the
    // placement; correct that until it is right once, and leave later moves to the user.
    // The frame's place is derived from the client's position, since Qt's own frame
    // position can still be the one asked for, and it is corrected by the client's
    // position too, which means the same to every window manager.
    //
    // The frame counts as in place once the frame watch has seen it there a few checks in
    // a row: a manager that returns a window from another state (kwin_x11 from full
    // screen) may put it in its own place after it has passed through the right one.
    void CorrectPlace(bool check)
    {
        if (!window_ || !hasPlace_ || settled_ || !window_->isVisible()) return;
        const QWindow* handle = window_->windowHandle();
        const QMargins m = handle ? handle->frameMargins() : QMargins();
        if (m.isNull()) return;
        // Asked of the server: Qt takes a move as done when it asks for it, and a manager
        // may refuse it or put the window elsewhere while Qt has not heard of it yet.
        QPoint client = window_->geometry().topLeft();
        if (int left = 0, top = 0; X11WindowPosition(Id(), left, top)) client = QPoint(left, top);
        const QPoint frame = client - QPoint(m.left(), m.top());
        if (frame == place_) {
            if (check && ++checksInPlace_ >= kChecksInPlace) settled_ = true;
            return;
        }
        checksInPlace_ = 0;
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

    // ---- the dropped map request ------------------------------------------------------

    // A window manager that is still starting when the window is shown may drop the
    // request to map it (openbox does, in a session that starts it and the trainer
    // together): the window would never show, with the display switched. Until the first
    // picture, look once a second whether the window is still unmapped while a window
    // manager runs, and ask again. The first picture, normally well within the first
    // second, stops the watch before it ever wakes the program.
    //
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
                if (X11WindowWaitsForManager(Id())) X11MapWindow(Id());
            });
        }
        mapChecks_ = 0;
        mapWatch_->start();
    }

    // ---- activation and the window's state ----------------------------------------------

    void Filter()
    {
        if (filtering_ || !qGuiApp) return;
        qGuiApp->installNativeEventFilter(this);
        filtering_ = true;
        if (window_ && window_->screen())
            QObject::connect(window_->screen(), &QScreen::geometryChanged, this, [this] { ScreenChanged(); });
    }

    // The manager writes WM_STATE when it takes the window (and when it minimises it).
    // Then the window asks to be the active one, as an application asks for its own new
    // window (source 1, with the server's time then as its user time): a manager
    // that was starting when the window was mapped (xfwm4, metacity, marco, mutter) gives
    // a window it adopts no focus of its own accord, and Esc and typed digits would go
    // nowhere until a click.
    //
    // A manager may also take the focus back to a window of its own soon after (fluxbox
    // does once it has handled the display's new mode): until the pupil's first input,
    // the window asks again, a few times, when it lost the focus and no other window is
    // active.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !window_) return false;
        std::uint32_t time = 0;
        if (X11IsKeyPress(message, Id())) {
            used_ = true;
        } else if (X11IsWindowStateChange(message, Id(), time)) {
            // The frame comes with the manager's taking of the window, also from a manager
            // that took the window only after the first picture (one that started together
            // with the program): fit it and put it in place from now.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!settled_) WatchFrame();
                    if (fit_) fit_();
                    Activate();
                },
                Qt::QueuedConnection);
        } else if (pendingActivation_ && X11IsServerTime(message, Id(), time)) {
            pendingActivation_ = false;
            QMetaObject::invokeMethod(this, [this, time] { AskActivation(time); }, Qt::QueuedConnection);
        } else if (X11IsFocusLost(message, Id())) {
            QMetaObject::invokeMethod(this, [this] { AskAgain(); }, Qt::QueuedConnection);
        }
        return false;
    }

    void Activate()
    {
        if (!window_ || !window_->isVisible() || window_->isActiveWindow() ||
            (window_->windowState() & Qt::WindowMinimized))
            return;
        // With the server's time now: a manager compares it with what it has seen last
        // (xfwm4 started together with the program refuses a request dated before its
        // own start).
        pendingActivation_ = X11AskServerTime(Id());
    }

    void AskActivation(std::uint32_t time)
    {
        if (!window_ || window_->isActiveWindow()) return;
        X11SetUserTime(Id(), time);
        X11AskActivation(Id(), time);
        // A manager still busy with its own start may drop the request: look again a
        // little later.
        QTimer::singleShot(kActivationLookAgain, this, [this] { AskAgain(); });
    }

    void AskAgain()
    {
        if (used_ || askedAgain_ >= kMaxActivationsAgain || !window_ || window_->isActiveWindow() ||
            X11ActiveWindow() != 0)
            return;
        ++askedAgain_;
        Activate();
    }

    // A window whose frame offers the close box only does not stay minimised, maximised
    // or full-screen, whoever asked for it (a manager that offers minimise anyway, a
    // panel's iconify request, a manager's keys): it returns to its normal state and
    // place, and is the active window again.
    void StateMayHaveChanged()
    {
        constexpr Qt::WindowStates kOtherStates = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (!closeBoxOnly_ || !window_ || restoring_ || !(window_->windowState() & kOtherStates)) return;
        restoring_ = true;
        // Not inside the state change's own event.
        QMetaObject::invokeMethod(
            this,
            [this] {
                restoring_ = false;
                if (!window_) return;
                window_->setWindowState(Qt::WindowNoState);
                window_->show();
                window_->activateWindow();
                Unsettle();
                restoreChecks_ = 0;
                QTimer::singleShot(kStateLookAgain, this, [this] { LookAgainAtState(); });
            },
            Qt::QueuedConnection);
    }

    // Qt takes the normal state as granted once it has asked; a manager may refuse the
    // request while it is still busy with its own change (fluxbox's maximising), and then
    // nothing more would tell the window. So the server is asked, and the request made
    // again, a few times.
    void LookAgainAtState()
    {
        if (!window_ || !X11WindowInOtherState(Id())) return;
        X11AskNormalState(Id());
        Unsettle();
        if (++restoreChecks_ < kStateLooks) QTimer::singleShot(kStateLookAgain, this, [this] { LookAgainAtState(); });
    }

};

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
