// TForm: the top-level window.
//
// Sections: the widget; sizes and frame; placement; showing and closing; key preview;
// tab order.
#include "platform/Forms.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "platform/DisplayProbe.h"
#include "platform/FormWidget.h"
#include "platform/KeyChars.h"

// ---- the widget ----------------------------------------------------------------------

FormWidget::FormWidget(TForm* owner) : QWidget(nullptr), owner_(owner)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The close box, Alt+F4, the window menu and a close message from another program
    // all arrive here; they take the form's one close path, which never hides directly.
    event->ignore();
    owner_->Close();
}

bool FormWidget::focusNextPrevChild(bool next)
{
    return owner_->SelectNext(next);
}

bool FormWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowStateChange:
        owner_->FitToFrame();
        break;
    case QEvent::WindowActivate:
        owner_->FitToFrame();
        owner_->FirstActivation();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FormWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorToQColor(owner_->Color()));
    owner_->FirstPainted();
}

namespace {

// What a window handles from the user or the window system that may reach a control.
bool IsInputOrActivation(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        return true;
    default:
        return false;
    }
}

} // namespace

// Key preview: every key typed into a control of the form reaches the form first.
class TForm::KeyPreviewFilter : public QObject {
public:
    explicit KeyPreviewFilter(TForm* form) : form_(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Controls built after the first paint are there before anything can reach them.
        if (form_->pendingBuild_ && IsInputOrActivation(event->type())) form_->RunPendingBuild();
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Only the first delivery: a key that its receiver ignores travels up to the
        // parents as the same event.
        QWidget* focus = QApplication::focusWidget();
        const bool first = focus ? widget == focus : widget == form_->form_;
        if (!first || widget->window() != form_->form_) return false;

        auto* key = static_cast<QKeyEvent*>(event);
        // Alt+F4 is the window's own close command, not only the window manager's: it
        // also works where no window manager takes the key first.
        if (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier)) {
            NotePreviewedChar(key, 0);
            form_->Close();
            return true;
        }
        char16_t ch = TypedCharOf(*key);
        // Noted even when the key types nothing, so that no earlier event's note can be
        // mistaken for this one's.
        NotePreviewedChar(key, ch);
        if (ch == 0) return false;
        if (form_->keyPreview_ && form_->OnKeyPress)
            CallHandler([this, &ch] { form_->OnKeyPress(form_, ch); });
        NotePreviewedChar(key, ch);
        return ch == 0;
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* owner) : TWinControl(owner, nullptr)
{
    form_ = new FormWidget(this);
    AttachWidget(form_);
    previewFilter_ = std::make_unique<KeyPreviewFilter>(this);
    qApp->installEventFilter(previewFilter_.get());
}

TForm::~TForm()
{
    if (Application) Application->FormDestroyed(this);
    if (qApp) qApp->removeEventFilter(previewFilter_.get());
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
    return outerSizeSet_ ? outerWidth_ : ClientWidth() + FrameMargins(form_).left() + FrameMargins(form_).right();
}

int TForm::Height() const
{
    return outerSizeSet_ ? outerHeight_ : ClientHeight() + FrameMargins(form_).top() + FrameMargins(form_).bottom();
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
    form_->move(left, top);
    outerWidth_ = width;
    outerHeight_ = height;
    outerSizeSet_ = true;
    FitToFrame();
}

int TForm::ClientWidth() const { return form_->width(); }
int TForm::ClientHeight() const { return form_->height(); }

void TForm::SetClientSize(int width, int height)
{
    outerSizeSet_ = false;
    form_->setFixedSize(std::max(1, width), std::max(1, height));
}

// The outer size is fixed; the client area is what the frame of the window manager
// leaves of it, known only once the window is managed.
void TForm::FitToFrame()
{
    if (!outerSizeSet_) return;
    const QMargins m = FrameMargins(form_);
    const int w = std::max(1, outerWidth_ - m.left() - m.right());
    const int h = std::max(1, outerHeight_ - m.top() - m.bottom());
    if (form_->width() != w || form_->height() != h) form_->setFixedSize(w, h);
    // Until the window manager has framed the window, the frame may land off the
    // placement; correct that until it is right once, and leave later moves to the user.
    // The frame's place is derived from the client's position, since Qt's own frame
    // position can still be the one asked for, and it is corrected by the client's
    // position too, which means the same to every window manager.
    if (placed_ && !settled_ && form_->isVisible() && !m.isNull()) {
        const QPoint frame = form_->geometry().topLeft() - QPoint(m.left(), m.top());
        if (frame != QPoint(placeLeft_, placeTop_))
            form_->setGeometry(QRect(QPoint(placeLeft_ + m.left(), placeTop_ + m.top()), form_->size()));
        else
            settled_ = true;
    }
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    Qt::WindowFlags flags = Qt::Window;
    if (style == TBorderStyle::bsDialog)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (style == TBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
    if (formStyle_ == TFormStyle::fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    form_->setWindowFlags(flags);
}

void TForm::SetFormStyle(TFormStyle style)
{
    formStyle_ = style;
    SetBorderStyle(borderStyle_);
}

void TForm::SetAlphaBlend(bool on, int value)
{
    form_->setWindowOpacity(on ? std::clamp(value, 0, 255) / 255.0 : 1.0);
}

void TForm::CaptionChanged()
{
    form_->setWindowTitle(QString::fromStdU16String(Caption()));
}

bool TForm::Visible() const { return form_->isVisible(); }

// ---- placement -----------------------------------------------------------------------

void TForm::ApplyPlacement()
{
    if (placed_) return;
    placed_ = true;
    if (position_ != TPosition::poScreenCenter) return;
    // Integer division truncates toward zero; a window larger than the screen starts at 0.
    placeLeft_ = std::max(0, (Screen->Width() - Width()) / 2);
    placeTop_ = std::max(0, (Screen->Height() - Height()) / 2);
    form_->move(placeLeft_, placeTop_);
}

// ---- showing and closing -------------------------------------------------------------

void TForm::Show()
{
    ApplyPlacement();
    FitToFrame();
    form_->show();
    // The window manager reports its frame when it is ready, not always with an event
    // that reaches the window; look again for a few seconds until the frame is in place.
    // Where no window manager runs, no frame comes and there is nothing to watch.
    if (settled_ || !WindowManagerMayFrame()) return;
    if (!frameWatch_) {
        frameWatch_ = new QTimer(form_);
        frameWatch_->setInterval(25);
        QObject::connect(frameWatch_, &QTimer::timeout, form_, [this] {
            FitToFrame();
            if (settled_ || ++frameChecks_ > 120) frameWatch_->stop();
        });
    }
    frameChecks_ = 0;
    frameWatch_->start();
}

void TForm::Hide()
{
    if (!withdrawn_) form_->hide();
}

void TForm::WithdrawForExit()
{
    if (!form_->isVisible() || !form_->testAttribute(Qt::WA_WState_Created) ||
        !WithdrawWindowAtServer(static_cast<unsigned long>(form_->winId())))
        form_->hide();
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

// ---- building after the first paint ----------------------------------------------

void TForm::BuildAfterFirstPaint(std::function<void()> build)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        build();
        return;
    }
    pendingBuild_ = std::move(build);
}

void TForm::FirstPainted()
{
    if (!pendingBuild_ || buildPosted_) return;
    buildPosted_ = true;
    // Queued behind the paint, so that the picture reaches the screen first; the form's
    // widget is the context, so a form destroyed before that drops the call.
    QMetaObject::invokeMethod(form_, [this] { RunPendingBuild(); }, Qt::QueuedConnection);
}

void TForm::RunPendingBuild()
{
    if (!pendingBuild_ || destroying_) return;
    // Taken first: building sends events of its own, which must not start it again.
    const std::function<void()> build = std::move(pendingBuild_);
    pendingBuild_ = nullptr;
    CallHandler(build);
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
    if (!focus || focus->window() != form_) return nullptr;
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
    const std::vector<TWinControl*> stops = TabStops();
    if (stops.empty()) return false;
    const auto current = std::find(stops.begin(), stops.end(), ActiveControl());
    std::ptrdiff_t index;
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    if (current == stops.end())
        index = forward ? 0 : count - 1;
    else
        index = ((current - stops.begin()) + (forward ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(index)]->Widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TForm::FirstActivation()
{
    if (activated_) return;
    activated_ = true;
    // The first tab stop gets the focus when the window is first activated, even when
    // it lies on a page that is narrowed to nothing.
    if (!ActiveControl()) {
        const std::vector<TWinControl*> stops = TabStops();
        if (!stops.empty()) stops.front()->Widget()->setFocus(Qt::ActiveWindowFocusReason);
    }
}
