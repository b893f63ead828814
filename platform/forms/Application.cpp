// TApplication: creating forms, the run loop, terminate, the default
// exception display and the orderly exit.
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

#include "platform/forms/Application.h"
#include "platform/controls/ControlHooks.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormWidget.h"
#include "platform/text/ProcessEnd.h"
#include "platform/x11/ModalBoxWatch.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr)
{
    // The default title is the executable's file name without its extension.
    title_ = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdU16String();
    if (title_.empty()) title_ = u"kepler";
    // An exception that leaves a control's event handler comes to the application's display.
    SetHandlerErrorHook([](std::exception_ptr error) { if (Application) Application->HandleException(error); });
}

TApplication::~TApplication()
{
    DestroyComponents();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::FormCreated(TForm* form)
{
    form->AfterConstruction();
    form->CreateHandle(); // the native window exists from here on, still hidden
    if (!mainForm_) mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form)
{
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run()
{
    if (!mainForm_) return;
    mainForm_->Show();
    if (!terminated_) QApplication::exec();
}

void TApplication::Terminate()
{
    // Like a posted quit message: the window goes on working until the loop reaches it.
    // A second request before that changes nothing.
    QMetaObject::invokeMethod(
        qApp,
        [this] {
            terminated_ = true;
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

int TApplication::Shutdown()
{
    terminated_ = true;
    // Once every form has run its destruction hook (OnDestroy, with every control still
    // there), nothing the program does is left: freeing the controls, the windows, Qt
    // and the X connections one by one would only delay the end, and the system frees
    // them with the process. So the windows only leave the screen, the hooks run, and
    // the process ends. Qt hands the clipboard to a clipboard manager while it is
    // destroyed, so a program that owns the clipboard takes the long way out.
    if (!QGuiApplication::clipboard()->ownsClipboard()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* form = dynamic_cast<FormWidget*>(w))
                form->Owner()->WithdrawForExit();
            else
                w->hide();
        }
        RunDestructionHooks();
        EndProcess(0);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    DestroyComponents();
    mainForm_ = nullptr;
    return 0;
}

void EndProcess(int code)
{
    std::fflush(nullptr); // stdout and stderr; nothing else of the program's is buffered
    EndProcessNow(code);
}

String ExceptionDisplayText(const String& message)
{
    String text = message;
    // Code units compare as unsigned numbers, so every letter, digit, '?' and anything
    // beyond ASCII gets a full stop; '.', ',', '!', ')', quotes and blanks do not.
    if (!text.empty() && static_cast<std::uint16_t>(text.back()) > u'.') text += u'.';
    return text;
}

void TApplication::HandleException(std::exception_ptr error)
{
    // A control that holds the mouse would otherwise keep it while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        ShowException(e);
    } catch (const std::exception& e) {
        ShowException(Exception(FromUtf8(e.what())));
    } catch (...) {
        ShowException(Exception(u"Unknown error"));
    }
}

namespace {

// A modal stop box over the main window. The main window takes no input meanwhile, and
// the box itself stays on top so that the stay-on-top main window cannot hide it.
void ShowStopBox(TForm* owner, const String& text, const String& caption)
{
    QWidget* parent = owner ? owner->Widget() : nullptr;
    QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, QString::fromStdU16String(caption), QString::fromStdU16String(text),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ExceptionMessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Every close request is granted, also one from outside while the box is up: the box
    // goes, and the program ends by the orderly path once the loop reaches the quit.
    ModalBoxWatch watch(&box, parent, [owner, &box] {
        owner->Close();
        QMetaObject::invokeMethod(&box, [&box] { box.done(QMessageBox::Ok); }, Qt::QueuedConnection);
    });
    box.exec();
    if (parent && parent->isVisible()) {
        parent->activateWindow();
        if (focus) focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace

void TApplication::ShowException(const Exception& error)
{
    const String text = ExceptionDisplayText(error.Message());
    if (messageBox_)
        messageBox_(text, title_);
    else
        ShowStopBox(mainForm_, text, title_);
}
