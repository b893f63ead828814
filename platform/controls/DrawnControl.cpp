/*
 * Lends the control's paint callback a painter that lives for one paint event.
 */
#include "platform/controls/DrawnControl.h"

#include <QPainter>

#include "platform/controls/Controls.h"

void DrawnWidget::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0) return;
    QPainter painter(this);
    CallPainter([&] { paint_(painter); });
}
