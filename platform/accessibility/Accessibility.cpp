// The accessibility side of the control tree: widgets to controls, the factory, the
// notices, and what "showing" means for a control.
#include "platform/accessibility/Accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleControls.h"
#include "platform/accessibility/AssistiveTechnology.h"
#include "platform/accessibility/VisibleStateNotice.h"
#include "platform/forms/Form.h"

namespace {

QHash<const QObject*, TControl*>& Links()
{
    static QHash<const QObject*, TControl*> links;
    return links;
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    TControl* control = ControlOfWidget(object);
    return control ? CreateAccessibleControl(static_cast<QWidget*>(object), control) : nullptr;
}

// What a reader was last told of each control's showing state. A reader keeps the states
// of an object from when it first saw it and then follows only the changes it is told:
// a control built on a hidden page and shown later must say so itself (Qt tells only of
// widgets that Qt itself shows or hides, not of a page that is widened).
QHash<const QWidget*, bool>& ToldShowing()
{
    static QHash<const QWidget*, bool> told;
    return told;
}

} // namespace

void LinkWidgetToControl(QWidget* widget, TControl* control)
{
    if (control) {
        Links().insert(widget, control);
    } else {
        Links().remove(widget);
        ToldShowing().remove(widget);
    }
}

TControl* ControlOfWidget(const QObject* object) { return Links().value(object, nullptr); }

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}

namespace {

void TellShowing(QWidget* widget)
{
    const TControl* control = ControlOfWidget(widget);
    if (control) {
        const bool showing = control->Showing();
        auto told = ToldShowing().find(widget);
        if (told == ToldShowing().end() || *told != showing) {
            ToldShowing().insert(widget, showing);
            QAccessibleEvent event(widget, showing ? QAccessible::ObjectShow : QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&event);
            SendVisibleState(QAccessible::queryAccessibleInterface(widget), showing);
        }
    }
    for (QObject* child : widget->children())
        if (child->isWidgetType()) TellShowing(static_cast<QWidget*>(child));
}

} // namespace

void NotifyAccessible(QWidget* widget, AccessibleChange change)
{
    if (!widget->window()->isVisible() || !QAccessible::isActive()) return;
    QAccessible::Event type = QAccessible::NameChanged;
    switch (change) {
    case AccessibleChange::Name: type = QAccessible::NameChanged; break;
    case AccessibleChange::Description: type = QAccessible::DescriptionChanged; break;
    case AccessibleChange::Shown:
    case AccessibleChange::Hidden:
        // A page shown or hidden changes what can be seen all over the window (the start
        // page covers the navigation bar).
        TellShowing(widget->window());
        return;
    }
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}

void KeepKeyboardFocusShowing(TControl* clicked)
{
    if (!AssistiveTechnologyOn()) return;
    TControl* top = clicked;
    while (top->Parent()) top = top->Parent();
    if (auto* form = dynamic_cast<TForm*>(top)) form->KeepKeyboardFocusShowing();
}

bool TControl::Showing() const
{
    const QWidget* w = Widget();
    if (!w) return false;
    while (!w->isWindow()) {
        if (w->width() <= 0 || w->height() <= 0) return false;
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        if (!w->geometry().intersects(parent->rect())) return false;
        // Siblings later in the list are stacked above: a windowed one that covers the
        // control hides it (the start page covers the navigation bar).
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const QObject* o = siblings.at(i);
            if (!o->isWidgetType()) continue;
            const auto* sibling = static_cast<const QWidget*>(o);
            const TControl* control = ControlOfWidget(sibling);
            if (control && control->IsWindowed() && sibling->geometry().contains(w->geometry())) return false;
        }
        w = parent;
    }
    return w->isVisible();
}
