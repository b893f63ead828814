// The accessibility side of the control tree: the factory that screen readers reach
// through Qt, and what the controls' notices tell them.
#include "platform/accessibility/Accessibility.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

#include "platform/accessibility/AccessibleControls.h"
#include "platform/accessibility/VisibleStateNotice.h"
#include "platform/controls/Controls.h"

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    TControl* control = ControlOfWidget(object);
    return control ? CreateAccessibleControl(static_cast<QWidget*>(object), control) : nullptr;
}

// What a reader was last told of a control's showing state, kept on its widget. A reader
// keeps the states of an object from when it first saw it and then follows only the
// changes it is told: a control built on a hidden page and shown later must say so itself
// (Qt tells only of widgets that Qt itself shows or hides, not of a page that is widened).
constexpr char kToldShowing[] = "toldShowing";

void TellShowing(QWidget* widget)
{
    if (const TControl* control = ControlOfWidget(widget)) {
        const bool showing = control->Showing();
        const QVariant told = widget->property(kToldShowing);
        if (!told.isValid() || told.toBool() != showing) {
            widget->setProperty(kToldShowing, showing);
            QAccessibleEvent event(widget, showing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&event);
            SendVisibleState(QAccessible::queryAccessibleInterface(widget), showing);
        }
    }
    for (QObject* child : widget->children())
        if (child->isWidgetType()) TellShowing(static_cast<QWidget*>(child));
}

// A window not yet shown, or one without a reader, has no one to tell.
void Tell(TControl& control, ControlNotice notice)
{
    QWidget* widget = control.Widget();
    if (!widget || !widget->window()->isVisible() || !QAccessible::isActive()) return;
    switch (notice) {
    case ControlNotice::NameChanged: {
        QAccessibleEvent event(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        break;
    }
    case ControlNotice::DescriptionChanged: {
        QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        break;
    }
    case ControlNotice::AreaChanged:
        // A page shown or hidden changes what can be seen all over the window (the start
        // page covers the navigation bar).
        TellShowing(widget->window());
        break;
    case ControlNotice::Clicked:
        break;
    }
}

} // namespace

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
    AddControlNoticeHook(Tell);
}
