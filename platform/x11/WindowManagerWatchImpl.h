// WindowManagerWatch's state and steps, shared by its two source files: the frame's place
// and the dropped map request (WindowManagerWatch.cpp), activation and the window's state
// (WindowManagerActivation.cpp). Private to the platform layer.
#pragma once

#include <cstdint>
#include <functional>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/x11/WindowManagerWatch.h"

class QTimer;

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
    QRect clientWhenAsked_;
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

    // The frame's place and the dropped map request.
    QRect ClientAtServer() const;
    void AskServer(const QRect& client) const;
    void Unsettle();
    void ScreenChanged();
    void CorrectPlace(bool check);
    void WatchFrame();
    void WatchMap();

    // Activation and the window's state.
    void Filter();
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;
    void Activate();
    void AskActivation(std::uint32_t time);
    void AskAgain();
    void StateMayHaveChanged();
    void LookAgainAtState();
};
