// WindowManagerWatch: the window made the active one once the manager has taken it, and
// brought back from the states its frame does not offer (see WindowManagerWatch.h).
#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/x11/WindowManagerWatchImpl.h"
#include "platform/x11/X11OwnWindows.h"

namespace {
// Activation asked for again, until the pupil's first key, where no window is active
// half a second after the request or after the focus was taken away.
constexpr int kMaxActivationsAgain = 4;
constexpr int kActivationLookAgain = 500;
// After a return to the normal state, the manager's state is looked at again this often,
// for up to ten seconds: a loaded manager can take seconds to finish its own change, and
// the looks end at the first one that finds the normal state.
constexpr int kStateLookAgain = 250;
constexpr int kStateLooks = 40;
} // namespace

void WindowManagerWatch::Impl::Filter()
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
// A manager still busy with its own start may also drop the request, or the focus may
// go away again before anything else is active: until the pupil's first key, the window
// asks again, a few times, while no window is active.
bool WindowManagerWatch::Impl::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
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

void WindowManagerWatch::Impl::Activate()
{
    if (!window_ || !window_->isVisible() || window_->isActiveWindow() ||
        (window_->windowState() & Qt::WindowMinimized))
        return;
    // With the server's time now: a manager compares it with what it has seen last
    // (xfwm4 started together with the program refuses a request dated before its
    // own start).
    pendingActivation_ = X11AskServerTime(Id());
}

void WindowManagerWatch::Impl::AskActivation(std::uint32_t time)
{
    if (!window_ || window_->isActiveWindow()) return;
    X11SetUserTime(Id(), time);
    X11AskActivation(Id(), time);
    // A manager still busy with its own start may drop the request: look again a
    // little later.
    QTimer::singleShot(kActivationLookAgain, this, [this] { AskAgain(); });
}

void WindowManagerWatch::Impl::AskAgain()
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
void WindowManagerWatch::Impl::StateMayHaveChanged()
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
void WindowManagerWatch::Impl::LookAgainAtState()
{
    if (!window_) return;
    if (!X11WindowInOtherState(Id())) {
        // Back in the normal state: the frame is fitted and placed once more from here,
        // since a slow manager may have refused every move while it still held the
        // other state, and the correction has given up by then.
        Unsettle();
        return;
    }
    X11AskNormalState(Id());
    Unsettle();
    if (++restoreChecks_ < kStateLooks) QTimer::singleShot(kStateLookAgain, this, [this] { LookAgainAtState(); });
}
