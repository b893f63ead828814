#include "platform/controls/Shape.h"

#include <algorithm>

#include <QPainter>

#include "platform/controls/DrawnControl.h"

TShape::TShape(TComponent* owner, TWinControl* parent)
    : TControl(owner, parent), pen_([this] { Invalidate(); }), brush_([this] { Invalidate(); })
{
    AttachWidget(new DrawnWidget(parent ? parent->Widget() : nullptr, [this](QPainter& p) { Paint(p); }));
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetShape(TShapeType shape)
{
    shape_ = shape;
    Invalidate();
}

void TShape::Paint(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ColorToQColor(pen_.Color()));
    pen.setWidth(1);
    p.setPen(pen);
    p.setBrush(ColorToQColor(brush_.Color()));
    // A one-pixel outline on the outermost pixels: Qt's rectangle of w-1 x h-1 covers w x h.
    const QRect r(0, 0, Width() - 1, Height() - 1);
    if (shape_ == TShapeType::stRectangle) {
        p.drawRect(r);
    } else {
        // Corners are quarter ellipses as wide and as high as a quarter of the shorter side.
        const int corner = std::min(Width(), Height()) / 4;
        p.drawRoundedRect(r, corner, corner);
    }
}
