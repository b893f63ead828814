/*
 * Passes a painter to the paint_ callback unless the widget is empty.
 */
#include "platform/DrawnControl.h"

#include <QPainter>

void DrawnWidget::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0) return;
    QPainter painter(this);
    paint_(painter);
}
