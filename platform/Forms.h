// Forms, the application object and the screen object.
//
// Contents: TForm (the top-level window: frame, placement, key preview, close path,
// tab order); TScreen; TApplication (creating forms, the run loop, terminate, the default
// exception display, orderly exit); PlatformStartup (what runs before the entry routine's
// first step).
#pragma once

#include <exception>
#include <memory>
#include <new>

#include "platform/Controls.h"

class FormWidget;
class QTimer;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Outer size, frame and title bar included.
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
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool Visible() const;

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

    // The control that has the keyboard focus, or nullptr.
    TWinControl* ActiveControl() const;
    // Moves the focus along the tab order; returns false when there is no tab stop.
    bool SelectNext(bool forward);
    std::vector<TWinControl*> TabStops() const;

protected:
    void CaptionChanged() override;

private:
    friend class FormWidget;
    void ApplyPlacement();
    void FitToFrame();
    void FirstActivation();
    void FirstPainted();
    void RunPendingBuild();

    FormWidget* form_ = nullptr;
    class KeyPreviewFilter;
    std::unique_ptr<KeyPreviewFilter> previewFilter_;
    int outerWidth_ = 0, outerHeight_ = 0;
    bool outerSizeSet_ = false;
    bool placed_ = false;
    bool activated_ = false;
    bool settled_ = false; // the frame reached its placement once; the user may move it
    QTimer* frameWatch_ = nullptr;
    int frameChecks_ = 0;
    int placeLeft_ = 0, placeTop_ = 0;
    bool destroying_ = false;
    bool withdrawn_ = false;
    std::function<void()> pendingBuild_;
    bool buildPosted_ = false;
    bool keyPreview_ = false;
    TPosition position_ = TPosition::poDesigned;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* owner) : TComponent(owner) {}
    ~TScreen() override;
    // The primary display's size now, asked of the display server at each call.
    int Width() const;
    int Height() const;
    // Logical resolution that the layout is scaled for.
    int PixelsPerInch() const;
    // Pretends another resolution (0: the real one again), for tests of the scaling rule.
    void SetPixelsPerInchForTesting(int ppi) { ppiOverride_ = ppi; }

private:
    int ppiOverride_ = 0;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Runs the optional start-up hook; none is installed, so this does nothing.
    void Initialize();

    // Allocates the form, stores it into `ref` before its constructor runs, builds it,
    // runs its OnCreate, gives it a native window (still hidden), and makes the first
    // form created the main form.
    template <class T>
    void CreateForm(T*& ref)
    {
        void* storage = ::operator new(sizeof(T));
        ref = static_cast<T*>(storage);
        T* form;
        try {
            form = new (storage) T(this);
        } catch (...) {
            ::operator delete(storage);
            ref = nullptr;
            throw;
        }
        FormCreated(form);
    }

    // Shows the main form and dispatches events until Terminate's quit is taken.
    void Run();
    // Posts the quit: the loop ends once it reaches it.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Lets a test run the loop again after a quit.
    void ResetTerminatedForTesting() { terminated_ = false; }

    TForm* MainForm() const { return mainForm_; }
    // A form that is destroyed stops being the main form.
    void FormDestroyed(TForm* form);
    const String& Title() const { return title_; }

    // The default exception display: EAbort is dropped; anything else is shown in a
    // modal message box with the title as caption, a stop icon and one OK button.
    void HandleException(std::exception_ptr error);
    void ShowException(const Exception& error);

    // Hides the windows and destroys the forms and other owned components. Returns the
    // process's exit code; as a rule it ends the process itself with code 0 once every
    // form's OnDestroy has run (see Application.cpp).
    int Shutdown();

    // Replaceable for tests: shows `text` the way the exception display does.
    using MessageBoxFunction = std::function<void(const String& text, const String& caption)>;
    void SetMessageBoxForTesting(MessageBoxFunction f) { messageBox_ = std::move(f); }

private:
    void FormCreated(TForm* form);

    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    String title_;
    MessageBoxFunction messageBox_;
};

// The message that the exception display shows for an error message: a full stop is
// appended when the last code unit is above '.'; an empty message stays empty.
String ExceptionDisplayText(const String& message);

// Flushes stdout and stderr and ends the process at once with `code`.
[[noreturn]] void EndProcess(int code);

extern TApplication* Application;
extern TScreen* Screen;

// Everything that runs before the entry routine's first step: the windowing system,
// the application and screen objects, the main icon, regional settings and the signal
// handlers. Without a display it prints one line to stderr and Ok() is false.
class PlatformStartup {
public:
    PlatformStartup(int& argc, char** argv);
    ~PlatformStartup();
    PlatformStartup(const PlatformStartup&) = delete;
    PlatformStartup& operator=(const PlatformStartup&) = delete;
    bool Ok() const { return ok_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    bool ok_ = false;
};
