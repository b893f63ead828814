// The component and control tree.
//
// TComponent: something with a name that an owner destroys. TControl: a component with a
// place on its parent and a font. Every control is backed by a small QWidget of its own
// kind; drawn controls (speed buttons, shapes, labels, images) take no focus (speed
// buttons only with keyboard access, see TForm) and paint in creation order, windowed controls (group boxes, radio buttons, edit fields,
// forms) stack above the drawn controls of the same parent.
//
// Contents: TObject and the event types; TComponent; TControl; TWinControl.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Graphics.h"
#include "platform/text/SysUtils.h"

class QPainter;
class QWidget;

class TObject {
public:
    virtual ~TObject();
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;

// Calls an event handler the way every window message is handled: an exception that
// leaves the handler goes to the application's exception display and the event counts
// as handled.
void CallHandler(const std::function<void()>& handler);

// Runs painting code. Painting cannot stop for a message box, so an exception is shown
// after the paint event; only the first such error is shown, since the same paint would
// fail again each time the box uncovers the window.
void CallPainter(const std::function<void()>& paint);

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const String& Name() const { return name_; }
    virtual void SetName(StringView name) { name_ = String(name); }
    TComponent* Owner() const { return owner_; }

    // Hook that runs before the destructor, while the object is still whole.
    virtual void BeforeDestruction();
    // BeforeDestruction, then delete.
    void Free();

protected:
    // Destroys the owned components, last created first.
    void DestroyComponents();
    // Runs the owned components' BeforeDestruction in the same order, destroying none.
    void RunDestructionHooks();

private:
    String name_;
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

class TWinControl;

class TControl : public TComponent {
public:
    TControl(TComponent* owner, TWinControl* parent);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    QWidget* Widget() const { return widget_; }
    void SetName(StringView name) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    virtual int Width() const { return width_; }
    virtual int Height() const { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);
    virtual void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    virtual void SetHeight(int v) { SetBounds(left_, top_, width_, v); }

    // A control without a font of its own uses its parent's.
    bool ParentFont() const { return parentFont_; }
    const TFontData& Font() const;
    void SetFont(const TFontData& font);

    virtual TColor Color() const { return color_; }
    virtual void SetColor(TColor color);

    // The control's text: the caption of buttons, labels, boxes and options.
    const String& Caption() const { return caption_; }
    void SetCaption(StringView caption);

    TNotifyEvent OnClick;
    void Click();

    // What a screen reader says for the control; an empty name means what the control
    // shows (its caption). The layer above sets them from what the user sees.
    const String& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(StringView name);
    const String& AccessibleDescription() const { return accessibleDescription_; }
    void SetAccessibleDescription(StringView description);
    // The label beside the control whose text names it (an option's number, a field's
    // "е ="), and the other way round the control that a label names.
    TControl* AccessibleLabel() const { return accessibleLabel_; }
    void SetAccessibleLabel(TControl* label);
    TControl* LabelledControl() const { return labelledControl_; }
    // Whether the user can see the control: it and every parent have an area, and no
    // windowed control stacked above it or above a parent covers it.
    bool Showing() const;

    virtual bool IsWindowed() const { return false; }
    // Puts the control above its siblings.
    void BringToFront();

protected:
    // The backing widget is made by the kind and handed over here, right after the
    // base is constructed.
    void AttachWidget(QWidget* widget);
    virtual void FontChanged();
    virtual void CaptionChanged() {}
    void Invalidate();

private:
    friend class TWinControl;
    TWinControl* parent_;
    QWidget* widget_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool parentFont_ = true;
    TFontData font_;
    TColor color_ = clWhite;
    String caption_;
    String accessibleName_;
    String accessibleDescription_;
    TControl* accessibleLabel_ = nullptr;
    TControl* labelledControl_ = nullptr;
};

class TWinControl : public TControl {
public:
    TWinControl(TComponent* owner, TWinControl* parent);
    ~TWinControl() override;

    bool IsWindowed() const override { return true; }

    const std::vector<TControl*>& Controls() const { return controls_; }
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    // Whether the control takes the focus from Tab right now.
    virtual bool IsTabStop() const { return false; }
    virtual bool CanFocus() const;
    void SetFocus();
    bool Focused() const;

    // The tab stops below this control, in tab order, depth first; hidden pages count.
    void CollectTabStops(std::vector<TWinControl*>& out) const;
    // A control's place in the keyboard order that this control keeps for the controls
    // below it, or -1 (only a form keeps one).
    virtual int KeyboardIndex(const TControl*) const { return -1; }

    // A character typed while the control has the focus, after the form's preview. A
    // control that takes characters handles it and returns true; the default returns
    // false and leaves the key to the control's widget (Space on an option, say).
    virtual bool KeyPress(char16_t& key);

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
};
