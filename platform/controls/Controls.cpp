/*
 * Builds and tears down two trees: owners free their components, and parents place, stack and pass
 * fonts to their controls. Setters store values in the control first and pass them to the widget
 * if there is one, so a control can be set up before AttachWidget applies its bounds and font.
 * Changes that matter to the layers above leave through TellControlNotice, and handler exceptions
 * through ReportHandlerError. During destruction each level unhooks itself from the lists and
 * links that point to it.
 */
#include "platform/controls/Controls.h"

#include <algorithm>

#include <QApplication>
#include <QWidget>

#include "platform/controls/ControlHooks.h"

TObject::~TObject() = default;

void CallHandler(const std::function<void()>& handler)
{
    // Calling an empty std::function would throw, and that would be reported as a handler error.
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        ReportHandlerError(std::current_exception());
    }
}

void CallPainter(const std::function<void()>& paint)
{
    // The flag is shared by all painters in the process, so a failure in one control also silences
    // later ones in others.
    static bool reported = false;
    try {
        paint();
    } catch (...) {
        if (reported) return;
        reported = true;
        const std::exception_ptr error = std::current_exception();
        // The captured exception pointer keeps the exception alive after the catch block ends,
        // until the event loop runs the queued call.
        QMetaObject::invokeMethod(qApp, [error] { ReportHandlerError(error); }, Qt::QueuedConnection);
    }
}

// ---- TComponent ----------------------------------------------------------------------

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_) owner_->components_.push_back(this);
}

// Owned components go first, while this object's list still exists for them to leave. Only then
// does the component leave its own owner's list.
TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::BeforeDestruction() {}

void TComponent::Free()
{
    BeforeDestruction();
    delete this;
}

void TComponent::DestroyComponents()
{
    // The list is read afresh on each turn, because freeing one component may free or create
    // others.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        last->Free(); // removes itself from components_
    }
}

void TComponent::RunDestructionHooks()
{
    // A copy: a hook may create or free components.
    const std::vector<TComponent*> components = components_;
    // Free calls BeforeDestruction again later, so a component's hook can run twice.
    for (auto it = components.rbegin(); it != components.rend(); ++it) (*it)->BeforeDestruction();
}

// ---- TControl ------------------------------------------------------------------------

TControl::TControl(TComponent* owner, TWinControl* parent) : TComponent(owner), parent_(parent)
{
    if (parent_) parent_->controls_.push_back(this);
}

TControl::~TControl()
{
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (accessibleLabel_) accessibleLabel_->labelledControl_ = nullptr;
    if (labelledControl_) labelledControl_->accessibleLabel_ = nullptr;
    // The link goes before the widget does, so that nothing looking up the widget during its
    // deletion finds a half-destroyed control. If a parent widget has already deleted it, widget_
    // is null and the delete does nothing.
    QWidget* widget = widget_;
    widget_ = nullptr;
    if (widget) LinkWidgetToControl(widget, nullptr);
    delete widget;
}

void TControl::AttachWidget(QWidget* widget)
{
    widget_ = widget;
    LinkWidgetToControl(widget_, this);
    // A parent widget deletes its children with it; forget ours if that happens first,
    // and untie it, so that a later widget at the same address is not taken for ours.
    QObject::connect(widget_, &QObject::destroyed, widget_, [this, widget] {
        LinkWidgetToControl(widget, nullptr);
        widget_ = nullptr;
    });
    // Bounds set before the widget existed were only stored, so they are applied here.
    widget_->setGeometry(left_, top_, width_, height_);
    FontChanged();
    // Qt does not show a child added to a visible parent by itself. A widget without a parent is a
    // window and stays hidden until it is shown elsewhere.
    if (parent_ && parent_->Widget() && widget_->parentWidget()) widget_->show();
}

void TControl::SetName(StringView name)
{
    TComponent::SetName(name);
    if (widget_) {
        const QString qname = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
        widget_->setObjectName(qname);
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Only a change between having an area and having none is announced: a width going from 200 to
    // 0 is, one from 200 to 100 is not. Negative sizes count as 0.
    const bool wasEmpty = width_ == 0 || height_ == 0;
    left_ = left;
    top_ = top;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (!widget_) return;
    widget_->setGeometry(left_, top_, width_, height_);
    // A page narrowed to nothing disappears for a screen reader too.
    const bool isEmpty = width_ == 0 || height_ == 0;
    if (isEmpty == wasEmpty) return;
    TellControlNotice(*this, ControlNotice::AreaChanged);
}

const TFontData& TControl::Font() const
{
    // The search climbs until it meets a control with a font of its own or one without a parent.
    if (parentFont_ && parent_) return parent_->Font();
    return font_;
}

void TControl::SetFont(const TFontData& font)
{
    font_ = font;
    // From here on the control no longer follows its parent's font.
    parentFont_ = false;
    FontChanged();
}

void TControl::FontChanged()
{
    if (widget_) widget_->setFont(ToQFont(Font()));
    // The change is handed down only to children that use the parent's font; a child with its own
    // font stops it for everything below that child too.
    if (auto* win = dynamic_cast<TWinControl*>(this))
        for (TControl* child : win->Controls())
            if (child->ParentFont()) child->FontChanged();
    Invalidate();
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    Invalidate();
}

void TControl::SetCaption(StringView caption)
{
    if (caption_ == caption) return;
    caption_ = String(caption);
    CaptionChanged();
    Invalidate();
}

void TControl::Click()
{
    // The test is made here because the lambda passed on is never empty itself. CallHandler keeps
    // exceptions in, so the Clicked notice follows even when the handler failed or none is set.
    if (OnClick) CallHandler([this] { OnClick(this); });
    TellControlNotice(*this, ControlNotice::Clicked);
}

void TControl::SetAccessibleName(StringView name)
{
    if (accessibleName_ == name) return;
    accessibleName_ = String(name);
    if (widget_) TellControlNotice(*this, ControlNotice::NameChanged);
}

void TControl::SetAccessibleLabel(TControl* label)
{
    if (accessibleLabel_) accessibleLabel_->labelledControl_ = nullptr;
    accessibleLabel_ = label;
    if (label) label->labelledControl_ = this;
    if (widget_) TellControlNotice(*this, ControlNotice::NameChanged);
}

void TControl::SetAccessibleDescription(StringView description)
{
    if (accessibleDescription_ == description) return;
    accessibleDescription_ = String(description);
    if (widget_) TellControlNotice(*this, ControlNotice::DescriptionChanged);
}

void TControl::BringToFront()
{
    if (widget_) widget_->raise();
}

void TControl::Invalidate()
{
    if (widget_) widget_->update();
}

bool TControl::Showing() const
{
    const QWidget* w = Widget();
    if (!w) return false;
    // Each turn checks one level against its parent and then moves up, so a control in a covered
    // or empty page is found out at the page's level.
    while (!w->isWindow()) {
        if (w->width() <= 0 || w->height() <= 0) return false;
        const QWidget* parent = w->parentWidget();
        if (!parent) return false;
        // A partial overlap is enough. In a parent 100 wide, a control whose left is 100 lies
        // wholly outside and does not show.
        if (!w->geometry().intersects(parent->rect())) return false;
        // Siblings later in the list are stacked above: a windowed one that covers the
        // control hides it (the start page covers the navigation bar).
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i < siblings.size(); ++i) {
            const QObject* o = siblings.at(i);
            if (!o->isWidgetType()) continue;
            const auto* sibling = static_cast<const QWidget*>(o);
            const TControl* control = ControlOfWidget(sibling);
            // A sibling hides the control only if it covers it completely; drawn controls and
            // widgets without a control are ignored.
            if (control && control->IsWindowed() && sibling->geometry().contains(w->geometry())) return false;
        }
        w = parent;
    }
    return w->isVisible();
}

// ---- TWinControl ---------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner, TWinControl* parent) : TControl(owner, parent)
{
    if (parent) {
        int windowed = 0;
        // The base constructor has already put this control in the parent's list, so it must be
        // left out of the count. The third windowed child thus gets tab order 2; a control without
        // a parent keeps -1.
        for (TControl* c : parent->Controls())
            if (c != this && c->IsWindowed()) ++windowed;
        tabOrder_ = windowed;
    }
}

// This runs before the base destructors delete the widget and free the owned components, so those
// components already see a null parent.
TWinControl::~TWinControl()
{
    // Children freed later must not reach back into this control.
    for (TControl* child : controls_) child->parent_ = nullptr;
}

bool TWinControl::CanFocus() const
{
    return Widget() && Widget()->isEnabled();
}

void TWinControl::SetFocus()
{
    if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const
{
    return Widget() && Widget()->hasFocus();
}

bool TWinControl::KeyPress(char16_t&) { return false; }

void TWinControl::CollectTabStops(std::vector<TWinControl*>& out) const
{
    std::vector<TWinControl*> children;
    for (TControl* c : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(c)) children.push_back(w);
    // A stable sort keeps creation order among equal values: tab orders 1, 0, 1 give the second
    // child, the first, then the third.
    std::stable_sort(children.begin(), children.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* child : children) {
        // A child comes before its own descendants, and one that is no tab stop, such as a plain
        // container, is still searched.
        if (child->IsTabStop() && child->CanFocus()) out.push_back(child);
        child->CollectTabStops(out);
    }
}
