// Accessible interfaces of the control kinds.
//
// Sections: the common part; speed buttons; options; texts; the factory.
#include "platform/accessibility/AccessibleControls.h"

#include <algorithm>

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleEdit.h"
#include "platform/accessibility/AccessibleLabel.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/Shape.h"
#include "platform/controls/SpeedButton.h"

namespace {

QString ToQString(const String& s) { return QString::fromStdU16String(s); }

// Shapes (answer frames, indicator bars, the portrait's frame) are decoration.
bool Exposed(const QWidget* widget)
{
    if (widget->isWindow()) return false;
    const TControl* control = ControlOfWidget(widget);
    return control && !dynamic_cast<const TShape*>(control);
}

// Runs a click from the event loop, as a mouse click runs: an action call from a screen
// reader must not wait for whatever the click opens (an error box has its own loop).
void ClickLater(QWidget* widget, void (*click)(QWidget*))
{
    QPointer<QWidget> guard(widget);
    QMetaObject::invokeMethod(
        widget, [guard, click] { if (guard) click(guard); }, Qt::QueuedConnection);
}

} // namespace

// ---- the common part -----------------------------------------------------------------

AccessibleControl::AccessibleControl(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

TControl* AccessibleControl::Control() const { return ControlOfWidget(object()); }

QAccessible::Role AccessibleControl::role() const
{
    // A text that names no control is a paragraph, not a label: a screen reader speaks
    // every label without a tie to a control ("unrelated" labels) each time the focus
    // enters a panel around it, so the same texts came again with each panel on the way
    // in. A paragraph is read where it stands, in review.
    const TControl* control = Control();
    if (control && dynamic_cast<const TLabel*>(control) && !control->LabelledControl()) return QAccessible::Paragraph;
    return QAccessibleWidget::role();
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    const TControl* control = Control();
    if (!control) return QAccessibleWidget::text(t);
    switch (t) {
    case QAccessible::Name:
        if (!control->AccessibleName().empty()) return ToQString(control->AccessibleName());
        if (const TControl* label = control->AccessibleLabel())
            return ToQString(label->AccessibleName().empty() ? label->Caption() : label->AccessibleName());
        return ToQString(control->Caption());
    case QAccessible::Description:
        return ToQString(control->AccessibleDescription());
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const TControl* control = Control();
    // A widget of no width still counts as visible to Qt; a page of width 0 is hidden.
    if (control && !control->Showing()) {
        state.invisible = true;
        state.focusable = false;
    }
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleControl::relations(QAccessible::Relation match) const
{
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
    const TControl* control = Control();
    if (!control) return found;
    if ((match & QAccessible::Label) && control->AccessibleLabel())
        if (QAccessibleInterface* label = QAccessible::queryAccessibleInterface(control->AccessibleLabel()->Widget()))
            found.append({label, QAccessible::Label});
    if ((match & QAccessible::Labelled) && control->LabelledControl())
        if (QAccessibleInterface* named = QAccessible::queryAccessibleInterface(control->LabelledControl()->Widget()))
            found.append({named, QAccessible::Labelled});
    return found;
}

// Reading order: what is only read (texts, pictures) in creation order, a label that names
// a control right before that control, and the controls that the keyboard visits in the
// keyboard order, after the rest: a task's question and statements, then each number with
// its option, then the buttons.
QList<QWidget*> AccessibleControl::ExposedChildren() const
{
    QList<QWidget*> read, visited;
    const TControl* self = Control();
    // The window at the top keeps the keyboard order.
    const TControl* top = self;
    while (top && top->Parent()) top = top->Parent();
    const auto* window = dynamic_cast<const TWinControl*>(top);
    auto keyboardIndex = [window](const QWidget* w) { return window ? window->KeyboardIndex(ControlOfWidget(w)) : -1; };
    auto namesASibling = [self](const QWidget* w) {
        const TControl* named = ControlOfWidget(w)->LabelledControl();
        return named && named->Parent() == self;
    };
    for (QObject* o : widget()->children()) {
        if (!o->isWidgetType() || !Exposed(static_cast<QWidget*>(o))) continue;
        auto* w = static_cast<QWidget*>(o);
        if (keyboardIndex(w) >= 0)
            visited.append(w);
        else if (!namesASibling(w))
            read.append(w);
    }
    std::stable_sort(visited.begin(), visited.end(),
                     [&](const QWidget* a, const QWidget* b) { return keyboardIndex(a) < keyboardIndex(b); });
    // Every other control, with its label just before it.
    QList<QWidget*> ordered;
    auto withLabel = [&](QWidget* w) {
        const TControl* label = ControlOfWidget(w)->AccessibleLabel();
        if (label && label->Parent() == self && label->Widget()) ordered.append(label->Widget());
        ordered.append(w);
    };
    for (QWidget* w : read) withLabel(w);
    for (QWidget* w : visited) withLabel(w);
    return ordered;
}

int AccessibleControl::childCount() const { return static_cast<int>(ExposedChildren().size()); }

QAccessibleInterface* AccessibleControl::child(int index) const
{
    const QList<QWidget*> children = ExposedChildren();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
    return static_cast<int>(ExposedChildren().indexOf(static_cast<QWidget*>(child->object())));
}

QAccessibleInterface* AccessibleControl::childAt(int x, int y) const
{
    // The topmost exposed child under the point: windowed controls lie above.
    const QList<QWidget*> children = ExposedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
        if (iface && !iface->state().invisible && iface->rect().contains(x, y)) return iface;
    }
    return nullptr;
}

// ---- speed buttons -------------------------------------------------------------------

QStringList AccessibleSpeedButton::actionNames() const
{
    if (state().invisible) return {};
    return QStringList{pressAction()} + AccessibleControl::actionNames();
}

void AccessibleSpeedButton::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        AccessibleControl::doAction(actionName);
        return;
    }
    if (state().invisible) return;
    ClickLater(widget(), [](QWidget* w) {
        if (TControl* control = ControlOfWidget(w)) control->Click();
    });
}

// ---- options -------------------------------------------------------------------------

QString AccessibleRadioButton::text(QAccessible::Text t) const
{
    QString text = AccessibleControl::text(t);
    const TControl* control = Control();
    // The caption, shown beside the option, follows the name it is given.
    const bool namedBeside = control && (!control->AccessibleName().empty() || control->AccessibleLabel());
    if (t == QAccessible::Name && namedBeside && !control->Caption().empty())
        text += QStringLiteral(", ") + ToQString(control->Caption());
    return text;
}

QAccessible::State AccessibleRadioButton::state() const
{
    QAccessible::State state = AccessibleControl::state();
    state.checkable = true;
    state.checked = static_cast<const QAbstractButton*>(widget())->isChecked();
    return state;
}

QStringList AccessibleRadioButton::actionNames() const
{
    if (state().invisible) return {};
    return QStringList{pressAction()} + AccessibleControl::actionNames();
}

void AccessibleRadioButton::doAction(const QString& actionName)
{
    if (actionName != pressAction() && actionName != toggleAction()) {
        AccessibleControl::doAction(actionName);
        return;
    }
    if (state().invisible) return;
    // Choosing by the reader is choosing by mouse: the option checks itself, and its
    // handler runs only when it was not checked.
    ClickLater(widget(), [](QWidget* w) { static_cast<QAbstractButton*>(w)->click(); });
}

// ---- texts ---------------------------------------------------------------------------

QString TextBetween(const QString& all, int startOffset, int endOffset)
{
    if (endOffset == -1) endOffset = static_cast<int>(all.size());
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size()) return {};
    return all.mid(startOffset, endOffset - startOffset);
}

QString NoTextAttributes(int length, int offset, int* startOffset, int* endOffset)
{
    // One run over the whole text: a reader that splits a line into runs of attributes
    // (Orca does) takes a run that ends where it starts for a piece of no text and leaves
    // the last character of the line unread.
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

// ---- the factory ---------------------------------------------------------------------

QAccessibleInterface* CreateAccessibleControl(QWidget* widget, TControl* control)
{
    if (widget->isWindow()) return new AccessibleControl(widget, QAccessible::Window);
    if (auto* box = dynamic_cast<TGroupBox*>(control))
        return new AccessibleControl(widget, box->Caption().empty() ? QAccessible::Pane : QAccessible::Grouping);
    if (dynamic_cast<TSpeedButton*>(control)) return new AccessibleSpeedButton(widget);
    if (dynamic_cast<TRadioButton*>(control)) return new AccessibleRadioButton(widget);
    if (dynamic_cast<TEdit*>(control)) return new AccessibleEdit(widget);
    if (dynamic_cast<TLabel*>(control)) return new AccessibleLabel(widget);
    if (dynamic_cast<TImage*>(control)) return new AccessibleControl(widget, QAccessible::Graphic);
    if (dynamic_cast<TShape*>(control)) return new AccessibleControl(widget, QAccessible::NoRole);
    return nullptr;
}
