// TForm: the top-level window.
//
// Sections: construction; sizes and frame; placement; showing and closing; keys; tab
// order. The widget behind the form is in FormWidget.cpp, the controls built after the
// first paint in FormLateBuild.cpp.
#include "platform/forms/Form.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include "platform/accessibility/AssistiveTechnology.h"
#include "platform/controls/KeyChars.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormWidget.h"
#include "platform/forms/ScreenFit.h"
#include "platform/forms/Screen.h"
#include "platform/x11/FrameEstimate.h"
#include "platform/x11/PrimaryArea.h"
#include "platform/x11/WindowManagerWatch.h"
#include "platform/x11/X11OwnWindows.h"

// ---- construction --------------------------------------------------------------------

// Every key pressed in the form reaches the form first, before any of its controls.
class TForm::KeyFilter : public QObject {
public:
    explicit KeyFilter(TForm* form) : form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        form_->BuildBeforeInput(event->type());
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Only the first delivery: a key that its receiver ignores travels up to the
        // parents as the same event.
        QWidget* focus = QApplication::focusWidget();
        const bool first = focus ? widget == focus : widget == form_->window_;
        if (!first || widget->window() != form_->window_) return false;
        return form_->KeyPressed(*static_cast<QKeyEvent*>(event));
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* owner) : TWinControl(owner, nullptr)
{
    window_ = new FormWidget(this);
    AttachWidget(window_);
    windowManager_ = std::make_unique<WindowManagerWatch>(
        window_, [this] { FitToFrame(); },
        [this] {
            placed_ = false;
            ApplyPlacement();
        });
    keyFilter_ = std::make_unique<KeyFilter>(this);
    qApp->installEventFilter(keyFilter_.get());
    assistiveListener_ = AddAssistiveTechnologyListener([this] { ApplyKeyboardAccess(); });
    WatchClicks();
}

TForm::~TForm()
{
    RemoveAssistiveTechnologyListener(assistiveListener_);
    if (Application) Application->FormDestroyed(this);
    if (qApp) qApp->removeEventFilter(keyFilter_.get());
    // The controls go first (they are owned components), then the window.
    DestroyComponents();
}

// ---- sizes and frame -----------------------------------------------------------------

namespace {
QMargins FrameMargins(const QWidget* w)
{
    const QWindow* window = w->windowHandle();
    return window ? window->frameMargins() : QMargins();
}
} // namespace

int TForm::Width() const
{
    return outerSizeSet_ ? outerWidth_ : ClientWidth() + FrameMargins(window_).left() + FrameMargins(window_).right();
}

int TForm::Height() const
{
    return outerSizeSet_ ? outerHeight_ : ClientHeight() + FrameMargins(window_).top() + FrameMargins(window_).bottom();
}

void TForm::SetWidth(int width)
{
    outerHeight_ = Height();
    outerWidth_ = width;
    outerSizeSet_ = true;
    FitToFrame();
}

void TForm::SetHeight(int height)
{
    outerWidth_ = Width();
    outerHeight_ = height;
    outerSizeSet_ = true;
    FitToFrame();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    window_->move(left, top);
    outerWidth_ = width;
    outerHeight_ = height;
    outerSizeSet_ = true;
    FitToFrame();
}

int TForm::ClientWidth() const { return window_->width(); }
int TForm::ClientHeight() const { return window_->height(); }

void TForm::SetClientSize(int width, int height)
{
    outerSizeSet_ = false;
    window_->setFixedSize(std::max(1, width), std::max(1, height));
}

// The outer size is fixed; the client area is what the frame of the window manager
// leaves of it, known only once the window is managed. A window fitted to a small screen
// scales that client area and keeps the frame as the manager draws it.
int TForm::FittedClientWidth(int frameWidth) const
{
    return std::max(1, ScreenFitNow().Apply(outerWidth_ - frameWidth));
}

int TForm::FittedClientHeight(int frameHeight) const
{
    return std::max(1, ScreenFitNow().Apply(outerHeight_ - frameHeight));
}

void TForm::FitToFrame()
{
    if (!outerSizeSet_) return;
    const QMargins m = FrameMargins(window_);
    const int w = FittedClientWidth(m.left() + m.right());
    const int h = FittedClientHeight(m.top() + m.bottom());
    if (window_->width() != w || window_->height() != h) {
        window_->setFixedSize(w, h);
        // setFixedSize does nothing where the limits are those already: the window that a
        // manager has resized anyway (fluxbox's maximise of a fixed-size window) is asked
        // back to its size.
        window_->resize(w, h);
    }
    windowManager_->FrameMayHaveMoved();
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    windowManager_->SetCloseBoxOnly(style == TBorderStyle::bsDialog);
    Qt::WindowFlags flags = Qt::Window;
    // A dialog frame: a title bar with the close box only. The Motif hints that these
    // flags give offer neither minimise nor maximise, which most window managers obey.
    if (style == TBorderStyle::bsDialog)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (style == TBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
    if (formStyle_ == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    window_->setWindowFlags(flags);
}

void TForm::CreateHandle()
{
    window_->winId();
    windowManager_->Created();
}

void TForm::SetFormStyle(TFormStyle style)
{
    formStyle_ = style;
    SetBorderStyle(borderStyle_);
}

void TForm::SetAlphaBlend(bool on, int value)
{
    window_->setWindowOpacity(on ? std::clamp(value, 0, 255) / 255.0 : 1.0);
}

void TForm::CaptionChanged()
{
    window_->setWindowTitle(QString::fromStdU16String(Caption()));
}

bool TForm::Visible() const { return window_->isVisible(); }

// ---- placement -----------------------------------------------------------------------

void TForm::ApplyPlacement()
{
    if (placed_) return;
    placed_ = true;
    if (position_ != TPosition::poScreenCenter) return;
    // Centred on the primary display, the one the mode switch changes, wherever it
    // stands in the root window (a projector right of a laptop) and on the part of it
    // that its mirrors show too. Integer division truncates toward zero; a window larger
    // than the display starts at its top-left corner.
    ScreenRect area{0, 0, Screen->Width(), Screen->Height()};
    int width = Width();
    int height = Height();
    if (FittedArea(area)) {
        // Scaled down to fit the work area, the window is centred on that area, with
        // the frame that the fit was decided for until the manager's own is known.
        QMargins m = FrameMargins(window_);
        if (m.isNull() && X11WindowManagerRuns()) {
            const WindowFrame estimate = FrameEstimate();
            m = QMargins(estimate.Left, estimate.Top, estimate.Right, estimate.Bottom);
        }
        const int frameWidth = m.left() + m.right();
        const int frameHeight = m.top() + m.bottom();
        width = (outerSizeSet_ ? FittedClientWidth(frameWidth) : ClientWidth()) + frameWidth;
        height = (outerSizeSet_ ? FittedClientHeight(frameHeight) : ClientHeight()) + frameHeight;
    } else {
        PrimaryDisplayArea(area);
    }
    const int left = area.left + std::max(0, (area.width - width) / 2);
    const int top = area.top + std::max(0, (area.height - height) / 2);
    windowManager_->SetPlace(left, top);
    window_->move(left, top);
}

// ---- showing and closing -------------------------------------------------------------

void TForm::Show()
{
    ApplyPlacement();
    FitToFrame();
    window_->show();
    windowManager_->Shown();
}

void TForm::Hide()
{
    if (!withdrawn_) window_->hide();
}

void TForm::WithdrawForExit()
{
    if (!window_->isVisible() || !window_->testAttribute(Qt::WA_WState_Created) ||
        !X11WithdrawWindow(static_cast<unsigned long>(window_->winId())))
        window_->hide();
    else
        withdrawn_ = true;
}

void TForm::Close()
{
    if (destroying_) return;
    // No close query and no close handler: the request is always granted.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

void TForm::AfterConstruction()
{
    if (OnCreate) CallHandler([this] { OnCreate(this); });
}

void TForm::BeforeDestruction()
{
    if (destroying_) return;
    destroying_ = true;
    Hide();
    if (OnDestroy) CallHandler([this] { OnDestroy(this); });
}

// ---- keys ----------------------------------------------------------------------------

bool TForm::KeyPressed(const QKeyEvent& key)
{
    // Alt+F4 is the window's own close command, not only the window manager's: it also
    // works where no window manager takes the key first.
    if (key.key() == Qt::Key_F4 && (key.modifiers() & Qt::AltModifier)) {
        Close();
        return true;
    }
    char16_t ch = TypedCharOf(key);
    if (ch == 0) return false; // keys that type nothing go to the focused widget as usual
    TWinControl* target = ActiveControl();
    const QPointer<QWidget> receiver = target ? target->Widget() : nullptr;
    if (keyPreview_ && OnKeyPress) CallHandler([this, &ch] { OnKeyPress(this, ch); });
    if (ch == 0) return true; // swallowed by the preview
    if (!target) return false;
    if (!receiver) return true; // the preview's handler destroyed the control
    return target->KeyPress(ch);
}

// ---- tab order -----------------------------------------------------------------------

std::vector<TWinControl*> TForm::TabStops() const
{
    std::vector<TWinControl*> stops;
    CollectTabStops(stops);
    return stops;
}

TWinControl* TForm::ActiveControl() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window_) return nullptr;
    std::vector<const TWinControl*> pending{this};
    while (!pending.empty()) {
        const TWinControl* c = pending.back();
        pending.pop_back();
        for (TControl* child : c->Controls()) {
            if (auto* w = dynamic_cast<TWinControl*>(child)) {
                if (w->Widget() == focus) return w;
                pending.push_back(w);
            }
        }
    }
    return nullptr;
}

bool TForm::SelectNext(bool forward)
{
    std::vector<QWidget*> stops;
    if (KeyboardAccess())
        for (TControl* c : KeyboardStops()) stops.push_back(c->Widget());
    else
        for (TWinControl* c : TabStops()) stops.push_back(c->Widget());
    if (stops.empty()) return false;
    const auto current = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    std::ptrdiff_t index;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    if (current == stops.end())
        index = forward ? 0 : count - 1;
    else
        index = ((current - stops.begin()) + (forward ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(index)]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm::FirstActivation()
{
    if (activated_) return;
    activated_ = true;
    if (KeyboardAccess()) {
        KeepKeyboardFocusShowing();
        return;
    }
    if (!ActiveControl())
        if (TWinControl* first = FirstTabStop()) first->Widget()->setFocus(Qt::ActiveWindowFocusReason);
}

// The first tab stop, even when it lies on a page that is narrowed to nothing.
TWinControl* TForm::FirstTabStop() const
{
    const std::vector<TWinControl*> stops = TabStops();
    return stops.empty() ? nullptr : stops.front();
}
