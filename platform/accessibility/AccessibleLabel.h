// The accessible interface of a label (private to the platform layer): static text
// named by what it shows, whose text a screen reader reads through the text interface,
// character by character, word by word or line by line. A label given a name other than
// its caption is read by that name alone, without a text interface.
#pragma once

#include "platform/accessibility/AccessibleControls.h"
#include "platform/accessibility/TextPieces.h"

class TLabel;

class AccessibleLabel : public AccessibleControl, public PiecewiseTextInterface {
public:
    explicit AccessibleLabel(QWidget* widget) : AccessibleControl(widget, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface: the caption, read only, with nothing selected.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    using AccessibleControl::text;

private:
    const TLabel* Label() const;
    bool NamedAsShown() const;
    QString Caption() const;
    TextPieces Pieces() const override;
};
