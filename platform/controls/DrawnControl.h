// The widget behind a drawn control (private to the platform layer): it never takes the
// focus and hands painting to its control.
#pragma once

#include <functional>

#include <QWidget>

class DrawnWidget : public QWidget {
public:
    using PaintFunction = std::function<void(QPainter&)>;
    DrawnWidget(QWidget* parent, PaintFunction paint) : QWidget(parent), paint_(std::move(paint))
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintFunction paint_;
};
