// The accessible interface of an edit field (private to the platform layer): its name
// and verdict from the control, its text through the text interface that screen
// readers read a field with.
#pragma once

#include "platform/accessibility/AccessibleControls.h"
#include "platform/accessibility/TextPieces.h"

class QLineEdit;
class TEdit;

class AccessibleEdit : public AccessibleControl, public PiecewiseTextInterface {
public:
    explicit AccessibleEdit(QWidget* widget) : AccessibleControl(widget, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLineEdit* Edit() const;
    const TEdit* Field() const;
    TextPieces Pieces() const override;
};
