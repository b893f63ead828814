// TApplication: creating forms, the run loop, terminate, the default exception display
// and the orderly exit.
#pragma once

#include <exception>
#include <functional>
#include <new>

#include "platform/controls/Controls.h"

class TForm;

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
