// TForm: the controls that are built after the window's first paint.
//
// A form may leave controls that start hidden to be built once its first picture is on
// the screen: the picture does not wait for them. They are built before the window
// handles anything that could reach them, whichever comes first: the moment after the
// first paint, or the first input or activation.
#include "platform/forms/Form.h"

#include <memory>

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "platform/forms/FormWidget.h"
#include "platform/x11/WindowManagerWatch.h"

namespace {

bool lateBuildOffscreen = false;

// What a window handles from the user or the window system that may reach a control.
bool IsInputOrActivation(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        return true;
    default:
        return false;
    }
}

} // namespace

void TForm::BuildBeforeInput(int type)
{
    if (pendingBuild_ && IsInputOrActivation(static_cast<QEvent::Type>(type))) RunPendingBuild();
}

void TForm::SetBuildAfterFirstPaintOffscreenForTesting(bool on)
{
    lateBuildOffscreen = on;
}

void TForm::BuildAfterFirstPaint(std::function<void()> build)
{
    const QString platform = QGuiApplication::platformName();
    const bool showsNothing = platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
    if (showsNothing && !lateBuildOffscreen) {
        build();
        return;
    }
    pendingBuild_ = std::move(build);
}

void TForm::FirstPainted()
{
    if (painted_) return;
    painted_ = true;
    const auto afterPicture = [this] {
        RunPendingBuild();
        windowManager_->FirstPainted();
    };
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(window_->thread());
    if (!dispatcher) {
        QMetaObject::invokeMethod(window_, afterPicture, Qt::QueuedConnection);
        return;
    }
    // The painted picture leaves for the display server when the loop has nothing left
    // to do and is about to wait (Qt flushes its connection then): what comes after the
    // first picture is queued from that moment, so that the picture is on the screen
    // meanwhile. The form's widget is the context, so a form destroyed before that drops
    // the call.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, window_, [this, once, afterPicture] {
        QObject::disconnect(*once);
        QMetaObject::invokeMethod(window_, afterPicture, Qt::QueuedConnection);
    });
}

void TForm::RunPendingBuild()
{
    if (!pendingBuild_ || destroying_) return;
    // Taken first: building sends events of its own, which must not start it again.
    const std::function<void()> build = std::move(pendingBuild_);
    pendingBuild_ = nullptr;
    // A control shown in a visible window on its own makes Qt ask the server where the
    // pointer is, one round trip per control. So the pages that show nothing (narrowed
    // to nothing) are off while the build fills them, and come back with all their new
    // controls at once.
    std::vector<QPointer<QWidget>> emptyPages;
    for (TControl* child : Controls()) {
        QWidget* w = child->Widget();
        if (child->IsWindowed() && w && w->isVisible() && (w->width() == 0 || w->height() == 0)) {
            emptyPages.emplace_back(w);
            w->hide();
        }
    }
    CallHandler(build);
    for (const QPointer<QWidget>& page : emptyPages)
        if (page) page->show();
}
