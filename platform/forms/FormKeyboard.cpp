// Keyboard access of a form while assistive technology is on: which controls take the
// focus, in which order, and where the focus goes when its control disappears.
#include <algorithm>

#include <QApplication>
#include <QWidget>

#include "platform/accessibility/AssistiveTechnology.h"
#include "platform/controls/ControlHooks.h"
#include "platform/controls/SpeedButton.h"
#include "platform/forms/Form.h"

// After a click with keyboard access on: a focus left on a control that can no longer be
// seen moves to the first keyboard stop that can.
void TForm::WatchClicks()
{
    static const bool installed = [] {
        AddControlNoticeHook([](TControl& control, ControlNotice notice) {
            if (notice != ControlNotice::Clicked) return;
            TControl* top = &control;
            while (top->Parent()) top = top->Parent();
            if (auto* form = dynamic_cast<TForm*>(top)) form->KeepKeyboardFocusShowing();
        });
        return true;
    }();
    (void)installed;
}

void TForm::SetKeyboardOrder(std::vector<TControl*> order)
{
    keyboardOrder_ = std::move(order);
    ApplyKeyboardAccess();
}

bool TForm::KeyboardAccess() const { return !keyboardOrder_.empty() && AssistiveTechnologyOn(); }

int TForm::KeyboardIndex(const TControl* control) const
{
    const auto it = std::find(keyboardOrder_.begin(), keyboardOrder_.end(), control);
    return it == keyboardOrder_.end() ? -1 : static_cast<int>(it - keyboardOrder_.begin());
}

std::vector<TControl*> TForm::KeyboardStops() const
{
    std::vector<TControl*> stops;
    for (TControl* control : keyboardOrder_) {
        QWidget* w = control->Widget();
        if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && control->Showing()) stops.push_back(control);
    }
    return stops;
}

void TForm::ApplyKeyboardAccess()
{
    const bool on = KeyboardAccess();
    bool buttonLostFocus = false;
    for (TControl* control : keyboardOrder_) {
        if (!dynamic_cast<TSpeedButton*>(control) || !control->Widget()) continue;
        QWidget* w = control->Widget();
        // Tab only: a mouse click still leaves the focus where it was, as without.
        if (!on && w->hasFocus()) {
            w->clearFocus();
            buttonLostFocus = true;
        }
        w->setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    }
    if (on && activated_) KeepKeyboardFocusShowing();
    // A button that had the focus gives it to where the rules without put it first, so
    // that typed characters still reach a field.
    if (buttonLostFocus && !ActiveControl())
        if (TWinControl* first = FirstTabStop()) first->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::KeepKeyboardFocusShowing()
{
    if (!KeyboardAccess()) return;
    const std::vector<TControl*> stops = KeyboardStops();
    if (stops.empty()) return;
    // The window's own focus child: it keeps the focus while a message box is up.
    QWidget* focus = Widget()->focusWidget();
    if (std::any_of(stops.begin(), stops.end(), [focus](TControl* c) { return c->Widget() == focus; })) return;
    stops.front()->Widget()->setFocus(Qt::OtherFocusReason);
}
