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
#include "platform/controls/Edit.h"
#include "platform/forms/Form.h"

namespace {

QHash<const QObject*, TControl*>& Links()
{
    static QHash<const QObject*, TControl*> links;
    return links;
}

// The news told at the focused control; one at a time, as there is one focus.
struct Announcement {
    QPointer<QWidget> at;
    QString text;
};

Announcement& CurrentAnnouncement()
{
    static Announcement announcement;
    return announcement;
}

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    TControl* control = ControlOfWidget(object);
    return control ? CreateAccessibleControl(static_cast<QWidget*>(object), control) : nullptr;
}

} // namespace

void LinkWidgetToControl(QWidget* widget, TControl* control)
{
    if (control)
        Links().insert(widget, control);
    else
        Links().remove(widget);
}

TControl* ControlOfWidget(const QObject* object) { return Links().value(object, nullptr); }

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
    // Told once: what the focus leaves behind is no longer news.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget*) {
        CurrentAnnouncement() = Announcement{};
    });
}

void AnnounceAtFocus(QWidget* source)
{
    if (!AssistiveTechnologyOn()) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == source || focus->window() != source->window() || !ControlOfWidget(focus)) return;
    QAccessibleInterface* news = QAccessible::queryAccessibleInterface(source);
    if (!news) return;
    QString text = news->text(QAccessible::Name);
    const QString description = news->text(QAccessible::Description);
    // A field's verdict is its description; an option's is in its name.
    if (dynamic_cast<const TEdit*>(ControlOfWidget(source)) && !description.isEmpty())
        text += QStringLiteral(", ") + description;
    CurrentAnnouncement() = Announcement{focus, text};
    NotifyAccessible(focus, AccessibleChange::Description);
}

QString AnnouncementAt(const QWidget* focused)
{
    const Announcement& a = CurrentAnnouncement();
    return a.at == focused ? a.text : QString();
}

void NotifyAccessible(QWidget* widget, AccessibleChange change)
{
    if (!widget->window()->isVisible()) return;
    QAccessible::Event type = QAccessible::NameChanged;
    switch (change) {
    case AccessibleChange::Name: type = QAccessible::NameChanged; break;
    case AccessibleChange::Description: type = QAccessible::DescriptionChanged; break;
    case AccessibleChange::Shown: type = QAccessible::ObjectShow; break;
    case AccessibleChange::Hidden: type = QAccessible::ObjectHide; break;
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
