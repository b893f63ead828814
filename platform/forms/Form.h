// TForm: the top-level window: frame, placement, keys, close path, tab order.
//
// Every key pressed in the form passes through the form once. A key that types a
// character (TypedCharOf) goes to the form's OnKeyPress first when KeyPreview is on, which
// may replace the character or set it to 0 to swallow it; what is left goes to the focused
// control's KeyPress. Keys that type nothing go to the focused widget as usual; Alt+F4
// is the form's close command.
#pragma once

#include <functional>
#include <memory>

#include "platform/controls/Controls.h"

class FormWidget;
class QKeyEvent;
class WindowManagerWatch;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Outer size, frame and title bar included. In a window fitted to a small screen
    // (ScreenFit.h) the client area inside the frame is scaled by the fit; these keep the
    // size that was asked for.
    int Width() const override;
    int Height() const override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    void SetBorderStyle(TBorderStyle style);
    void SetFormStyle(TFormStyle style);
    void SetPosition(TPosition position) { position_ = position; }
    void SetAlphaBlend(bool on, int value = 255);
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool Visible() const;
    // Gives the window its native window (still hidden), with the frame it asks for.
    void CreateHandle();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TKeyPressEvent OnKeyPress;

    // Close request: granted at once; for the main form the application terminates.
    void Close();
    void Show();
    void Hide();
    // Takes the window off the screen at the display server only, for a process that
    // ends right after: Qt's own hiding would walk every control for nothing. Later
    // calls of Hide do nothing.
    void WithdrawForExit();

    // Runs OnCreate once the object and its layout are complete.
    virtual void AfterConstruction();
    // Hides the window and runs OnDestroy while every control still exists.
    void BeforeDestruction() override;

    // Runs `build` once the window has been painted for the first time, and in any case
    // before it handles its first input or activation: controls that start hidden need
    // not hold up the first picture. Where the platform shows nothing (offscreen), it
    // runs at once.
    void BuildAfterFirstPaint(std::function<void()> build);
    // Lets a test have the build wait for the first paint on the offscreen platform too.
    static void SetBuildAfterFirstPaintOffscreenForTesting(bool on);

    // The control that has the keyboard focus, or nullptr.
    TWinControl* ActiveControl() const;
    // Moves the focus along the tab order; returns false when there is no tab stop.
    bool SelectNext(bool forward);
    std::vector<TWinControl*> TabStops() const;

    // Keyboard access for assistive technology (FormKeyboard.cpp). While it is on, the
    // speed buttons take the focus too, Tab follows `order` (reading order, page by page,
    // then the navigation bar) over the controls that the user can see, and the first
    // focus goes to the first of them. Without it the tab order above stands.
    void SetKeyboardOrder(std::vector<TControl*> order);
    bool KeyboardAccess() const;
    // A control's place in the keyboard order, or -1.
    int KeyboardIndex(const TControl* control) const override;
    // The controls of the keyboard order that take the focus now.
    std::vector<TControl*> KeyboardStops() const;
    // A focus on a control that cannot be seen moves to the first keyboard stop.
    void KeepKeyboardFocusShowing();

protected:
    void CaptionChanged() override;

private:
    friend class FormWidget;
    void ApplyPlacement();
    void FitToFrame();
    // The client area that the outer size leaves inside a frame of frameWidth x
    // frameHeight, scaled by the screen fit.
    int FittedClientWidth(int frameWidth) const;
    int FittedClientHeight(int frameHeight) const;
    void FirstActivation();
    void ApplyKeyboardAccess();
    static void WatchClicks();
    // Where the focus goes when the window is first activated; nullptr without tab stops.
    TWinControl* FirstTabStop() const;
    void FirstPainted();
    void RunPendingBuild();
    // Runs the pending build before an event of this type reaches the window.
    void BuildBeforeInput(int type);
    // One key press in the form; true when it is done with and Qt delivers it no further.
    bool KeyPressed(const QKeyEvent& key);

    FormWidget* window_ = nullptr; // the top-level widget: the form's window
    class KeyFilter;
    std::unique_ptr<KeyFilter> keyFilter_;
    int outerWidth_ = 0, outerHeight_ = 0;
    bool outerSizeSet_ = false;
    bool placed_ = false;
    bool activated_ = false;
    // The window manager's ways with the window: its type, frame and place.
    std::unique_ptr<WindowManagerWatch> windowManager_;
    bool destroying_ = false;
    bool withdrawn_ = false;
    std::function<void()> pendingBuild_;
    bool painted_ = false;
    bool keyPreview_ = false;
    std::vector<TControl*> keyboardOrder_;
    int assistiveListener_ = 0;
    TPosition position_ = TPosition::poDesigned;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
};
