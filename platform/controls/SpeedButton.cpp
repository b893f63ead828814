#include "platform/controls/SpeedButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QWidget>

class SpeedButtonWidget : public QWidget {
public:
    SpeedButtonWidget(TSpeedButton* owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (width() <= 0 || height() <= 0) return;
        QPainter p(this);
        CallPainter([&] { owner_->Paint(p); });
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        pressed_ = true;
        SetDown(true);
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (pressed_) SetDown(rect().contains(e->position().toPoint()));
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        const bool inside = rect().contains(e->position().toPoint());
        SetDown(false);
        if (inside) owner_->Click();
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }

    // Only with keyboard access does the button take the focus: then Enter presses it,
    // and Space holds it down until the key is released, as on a push button.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(e);
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!e->isAutoRepeat()) owner_->Click();
            return;
        case Qt::Key_Space:
            if (!e->isAutoRepeat()) {
                spaceHeld_ = true;
                SetDown(true);
            }
            return;
        default:
            QWidget::keyPressEvent(e);
        }
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_Space || e->isAutoRepeat() || !spaceHeld_) return QWidget::keyReleaseEvent(e);
        spaceHeld_ = false;
        SetDown(false);
        owner_->Click();
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        if (spaceHeld_) {
            spaceHeld_ = false;
            SetDown(false);
        }
        QWidget::focusOutEvent(e);
    }

private:
    void SetDown(bool down)
    {
        if (owner_->down_ == down) return;
        owner_->down_ = down;
        update();
    }

    TSpeedButton* owner_;
    bool pressed_ = false;
    bool spaceHeld_ = false;
};

TSpeedButton::TSpeedButton(TComponent* owner, TWinControl* parent) : TControl(owner, parent)
{
    AttachWidget(new SpeedButtonWidget(this, parent ? parent->Widget() : nullptr));
}

void TSpeedButton::Paint(QPainter& p)
{
    QWidget* w = Widget();
    QStyleOptionButton option;
    option.initFrom(w);
    option.rect = QRect(0, 0, Width(), Height());
    option.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
    option.features = QStyleOptionButton::None;
    w->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, w);
    // The caption in the button's own font colour, centred; it moves with the face
    // while the button is held down.
    p.setFont(ToQFont(Font()));
    p.setPen(ColorToQColor(Font().Color));
    const QRect text = down_ ? option.rect.translated(1, 1) : option.rect;
    p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdU16String(Caption()));
    // The focus, which the button takes only with keyboard access: a dotted frame inside
    // the bevel in the caption's colour, as plain as the classic focus rectangle and
    // plain to see on any style.
    if (w->hasFocus()) {
        p.setPen(QPen(ColorToQColor(Font().Color), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(option.rect.adjusted(3, 3, -4, -4));
    }
}
