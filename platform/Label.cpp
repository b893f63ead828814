/*
 * Draws a caption through a DrawnWidget whose callback runs Paint; the setters store a flag and
 * call Invalidate, and Paint reads the flags when it runs.
 */
#include "platform/Label.h"

#include <QPainter>

#include "platform/DrawnControl.h"
#include "platform/GroupBox.h"
#include "platform/VisualStyles.h"

TLabel::TLabel(TComponent* owner, TWinControl* parent) : TControl(owner, parent)
{
    AttachWidget(new DrawnWidget(parent ? parent->Widget() : nullptr, [this](QPainter& p) { Paint(p); }));
    // Mouse events pass through to the widget beneath the label.
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::SetTransparent(bool on)
{
    transparent_ = on;
    Invalidate();
}

void TLabel::SetWordWrap(bool on)
{
    wordWrap_ = on;
    Invalidate();
}

void TLabel::Paint(QPainter& p)
{
    const QRect area(0, 0, Width(), Height());
    // An opaque label fills its rectangle with its parent's colour first; with visual
    // styles active every label is transparent.
    if (!transparent_ && !StyleServicesEnabled()) {
        TColor background = Parent() ? Parent()->Color() : clWhite;
        // A group box supplies BackgroundColor() in place of Color().
        if (auto* box = dynamic_cast<const TGroupBox*>(Parent())) background = box->BackgroundColor();
        p.fillRect(area, ColorToQColor(background));
    }
    p.setFont(ToQFont(Font()));
    p.setPen(ColorToQColor(Font().Color));
    // Without wrapping, line breaks in the caption are drawn as spaces on one line.
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
    p.drawText(area, flags, QString::fromStdU16String(Caption()));
}
