// Accessible interfaces of the control kinds (private to the platform layer). Names and
// descriptions are what the user sees, or what the layer above set; shapes are left
// out of the tree; a control the user cannot see (on a page of width 0) is neither
// visible nor showing.
#pragma once

#include <QAccessibleWidget>

class TControl;

// The common part: texts from the control, visibility from TControl::Showing, and
// children without the controls that a screen reader has no use for.
class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* widget, QAccessible::Role role);

    TControl* Control() const;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

protected:
    QList<QWidget*> ExposedChildren() const;
};

// A speed button: a push button whose press action is a click.
class AccessibleSpeedButton : public AccessibleControl {
public:
    explicit AccessibleSpeedButton(QWidget* widget) : AccessibleControl(widget, QAccessible::PushButton) {}
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// An option: a radio button named by its number or word, described by its statement;
// the caption written beside it follows the name.
class AccessibleRadioButton : public AccessibleControl {
public:
    explicit AccessibleRadioButton(QWidget* widget) : AccessibleControl(widget, QAccessible::RadioButton) {}
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

// What the text interfaces of the read-only and the editable texts share: the text from
// one offset to another (-1 for the end, as AT-SPI asks; nothing for a range outside the
// text), and no attributes anywhere: one run without attributes over a text of `length`.
QString TextBetween(const QString& all, int startOffset, int endOffset);
QString NoTextAttributes(int length, int offset, int* startOffset, int* endOffset);

// Picks the interface for a widget of one of our controls; nullptr for other widgets.
QAccessibleInterface* CreateAccessibleControl(QWidget* widget, TControl* control);
