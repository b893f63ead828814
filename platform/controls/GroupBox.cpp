#include "platform/controls/GroupBox.h"

#include <QPainter>
#include <QWidget>

#include "platform/controls/VisualStyles.h"

namespace {

class GroupBoxWidget : public QWidget {
public:
    GroupBoxWidget(TGroupBox* owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (width() <= 0 || height() <= 0) return;
        QPainter p(this);
        CallPainter([&] { Paint(p); });
    }

private:
    void Paint(QPainter& p)
    {
        p.fillRect(rect(), ColorToQColor(owner_->BackgroundColor()));
        const QFontMetrics metrics(font());
        const String& caption = owner_->Caption();
        // The frame's top line runs through the middle of the caption's text height.
        const int top = caption.empty() ? 0 : metrics.height() / 2;
        const QRect frame(0, top, width(), height() - top);
        if (StyleServicesEnabled()) {
            // The style's thin group-box line; its own frame primitive would also tint
            // the inside, which must stay the page's white.
            p.setPen(palette().color(QPalette::Mid).lighter(130));
            p.drawRect(frame.adjusted(0, 0, -1, -1));
        } else {
            // Etched: a dark line with a light line one pixel below and right of it.
            p.setPen(QColor(128, 128, 128));
            p.drawRect(frame.adjusted(0, 0, -2, -2));
            p.setPen(Qt::white);
            p.drawRect(frame.adjusted(1, 1, -1, -1));
        }
        if (!caption.empty()) {
            const QString text = QString::fromStdU16String(caption);
            const QRect textRect(8, 0, metrics.horizontalAdvance(text) + 2, metrics.height());
            p.fillRect(textRect, ColorToQColor(owner_->BackgroundColor()));
            p.setPen(StyleServicesEnabled() ? palette().color(QPalette::WindowText) : ColorToQColor(owner_->Font().Color));
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        }
    }

    TGroupBox* owner_;
};

} // namespace

TGroupBox::TGroupBox(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent)
{
    if (parent) SetColor(parent->Color());
    AttachWidget(new GroupBoxWidget(this, parent ? parent->Widget() : nullptr));
}

void TGroupBox::SetParentBackground(bool on)
{
    parentBackground_ = on;
    Invalidate();
}

TColor TGroupBox::BackgroundColor() const
{
    if (parentBackground_ && Parent()) {
        if (auto* box = dynamic_cast<const TGroupBox*>(Parent())) return box->BackgroundColor();
        return Parent()->Color();
    }
    return Color();
}
