// TShape: a rectangle or rounded rectangle filled with its brush and outlined with its
// pen on the control's outermost pixels.
#pragma once

#include "platform/controls/Controls.h"

enum class TShapeType { stRectangle, stRoundRect };

class TShape : public TControl {
public:
    TShape(TComponent* owner, TWinControl* parent);

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    const TPen& Pen() const { return pen_; }
    const TBrush& Brush() const { return brush_; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);

private:
    void Paint(QPainter& painter);
    TPen pen_;
    TBrush brush_;
    TShapeType shape_ = TShapeType::stRectangle;
};
