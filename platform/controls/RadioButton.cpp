#include "platform/controls/RadioButton.h"

#include <QRadioButton>

#include "platform/controls/VisualStyles.h"

namespace {

class RadioWidget : public QRadioButton {
public:
    RadioWidget(TRadioButton* owner, QWidget* parent) : QRadioButton(parent), owner_(owner) {}

protected:
    // Qt calls this only when a click (mouse, Space or an arrow key) changes the state,
    // which for an exclusive option means checking an unchecked one: exactly the moment
    // the option's OnClick belongs to. The siblings are unchecked before it fires.
    void nextCheckState() override
    {
        const bool wasChecked = isChecked();
        QRadioButton::nextCheckState();
        if (!wasChecked && isChecked()) owner_->Click();
    }

    // The whole control is the option, not just its circle and caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    TRadioButton* owner_;
};

} // namespace

TRadioButton::TRadioButton(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent)
{
    auto* widget = new RadioWidget(this, parent ? parent->Widget() : nullptr);
    widget->setAutoExclusive(true);
    SetBounds(0, 0, 113, 17);
    AttachWidget(widget);
}

bool TRadioButton::Checked() const
{
    return static_cast<const QRadioButton*>(Widget())->isChecked();
}

void TRadioButton::SetChecked(bool checked)
{
    auto* button = static_cast<QRadioButton*>(Widget());
    if (button->isChecked() == checked) return;
    if (checked) {
        button->setChecked(true);
    } else {
        // An exclusive button refuses to uncheck itself.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TRadioButton::FontChanged()
{
    TWinControl::FontChanged();
    QWidget* w = Widget();
    if (!w) return;
    // The font colour reaches the caption only without visual styles; with them the
    // style's own colour stands.
    QPalette palette = w->parentWidget() ? w->parentWidget()->palette() : w->palette();
    if (!StyleServicesEnabled()) {
        palette.setColor(QPalette::WindowText, ColorToQColor(Font().Color));
        palette.setColor(QPalette::ButtonText, ColorToQColor(Font().Color));
    }
    w->setPalette(palette);
}

void TRadioButton::CaptionChanged()
{
    static_cast<QRadioButton*>(Widget())->setText(QString::fromStdU16String(Caption()));
    // QAbstractButton::setText tells a screen reader that the option's name changed.
}
