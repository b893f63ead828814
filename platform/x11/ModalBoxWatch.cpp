/*
 * One object filters in two places: the box's own events, for its Show, and the application's
 * native events, for close messages to the owner. Both filters last as long as the watch and
 * return false, so Qt still handles what they see.
 */
#include "platform/x11/ModalBoxWatch.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "platform/x11/WindowManagerRules.h"
#include "platform/x11/X11OwnWindows.h"

class ModalBoxWatch::Filters : public QObject, public QAbstractNativeEventFilter {
public:
    Filters(QWidget* box, QWidget* owner, std::function<void()> onOwnerClose)
        : box_(box), onOwnerClose_(std::move(onOwnerClose))
    {
        if (box) box->installEventFilter(this);
        // internalWinId() doesn't create a native window as winId() would; an owner without one
        // gets no close watch, and owner_ stays 0.
        if (owner && owner->internalWinId() && qGuiApp) {
            owner_ = static_cast<unsigned long>(owner->internalWinId());
            qGuiApp->installNativeEventFilter(this);
        }
    }

    ~Filters() override
    {
        if (owner_ && qGuiApp) qGuiApp->removeNativeEventFilter(this);
        // The QPointer is null if the box was destroyed first.
        if (box_) box_->removeEventFilter(this);
    }

    // The box is about to be mapped: its native window exists, and the manager reads the
    // type when it takes the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == box_) TypeWithoutMinimiseWhereNeeded(box_->windowHandle());
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == "xcb_generic_event_t" && X11IsCloseMessage(message, owner_) && onOwnerClose_) onOwnerClose_();
        return false;
    }

private:
    QPointer<QWidget> box_;
    unsigned long owner_ = 0;
    std::function<void()> onOwnerClose_;
};

ModalBoxWatch::ModalBoxWatch(QWidget* box, QWidget* owner, std::function<void()> onOwnerClose)
    : filters_(std::make_unique<Filters>(box, owner, std::move(onOwnerClose)))
{
}

// Defaulted here because unique_ptr needs the complete Filters type to delete it.
ModalBoxWatch::~ModalBoxWatch() = default;
