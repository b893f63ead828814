#include "platform/controls/SpeedButton.h"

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

private:
    void SetDown(bool down)
    {
        if (owner_->down_ == down) return;
        owner_->down_ = down;
        update();
    }

    TSpeedButton* owner_;
    bool pressed_ = false;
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
}
