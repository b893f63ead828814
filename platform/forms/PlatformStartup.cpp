// What runs before the entry routine's first step: the windowing system, the
// application and screen objects, and the signals that become a close request.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include "platform/forms/Application.h"
#include "platform/forms/FontConfigWarmUp.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormWidget.h"
#include "platform/forms/PlatformStartup.h"
#include "platform/forms/QtTranslation.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StartupEnvironment.h"
#include "platform/forms/StartupHooks.h"
#include "platform/forms/TestSwitches.h"
#include "platform/text/ProcessEnd.h"
#include "platform/x11/DisplayConnectionWatch.h"
#include "platform/x11/DisplayProbe.h"
#include "platform/x11/FatalSignalRestore.h"
#include "platform/x11/MainWindowGoneWatch.h"
#include "platform/x11/ModeRestore.h"

namespace {

// The signals that ask the program to end: Ctrl+C and Ctrl+\ in its terminal, the
// terminal closed, kill. Each becomes the window's close request, so the display mode
// comes back.
constexpr int terminationSignals[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest, or, if it does not
    // get to it within 2 s, the restore thread.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    ModeRestoreEndUnlessAnswered();
}

// Qt aborts when its platform cannot start; check first so that a missing display is
// one clear line and exit status 1. The program itself always draws on X11, whatever
// QT_QPA_PLATFORM says (a Wayland session sets it to wayland): the display mode switch
// is an X request. Only the in-process tests keep the platform that the environment
// names (offscreen).
bool DisplayAvailable(PlatformStartup::Windowing windowing)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool asEnvironmentSays = windowing == PlatformStartup::Windowing::AsEnvironmentSays;
    if (asEnvironmentSays && !platform.isEmpty() && !platform.startsWith("xcb")) return true; // offscreen, ...
    if (!EnvSet("DISPLAY")) {
        // The display mode switch and the window's placement are X calls; on a Wayland
        // desktop they go through XWayland, which sets DISPLAY when it runs.
        if (EnvSet("WAYLAND_DISPLAY"))
            std::fprintf(stderr, "kepler: the trainer needs an X display, but DISPLAY is not set; Wayland desktops "
                                 "provide one through XWayland (turn it on, or log in to an X session)\n");
        else
            std::fprintf(stderr, "kepler: no display: DISPLAY is not set, so there is no X server to show the window on\n");
        return false;
    }
    if (!CanOpenXDisplay()) {
        std::fprintf(stderr, "kepler: cannot open the X display \"%s\"\n", std::getenv("DISPLAY"));
        return false;
    }
    if (!platform.startsWith("xcb")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
    return true;
}

// A fatal message from Qt (such as a platform plugin that fails after all) ends the
// program with one line and status 1 instead of an abort and a core dump.
void MessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg) {
        // One line: Qt's own explanation goes on to list every plugin it knows.
        const QString first = message.section(QLatin1Char('\n'), 0, 0).trimmed();
        std::fprintf(stderr, "kepler: %s\n", first.toLocal8Bit().constData());
        std::fflush(stderr);
        ModeRestoreLeave();
        EndProcessNow(1);
    }
    // The trainer keeps quiet otherwise: Qt's warnings about the environment (a missing
    // runtime directory, an unknown input method) are nothing a user can act on. Qt
    // reports a runtime directory it could not create as critical; where there is no
    // usable one the start-up sees to it that none can be created (StartupEnvironment).
    if (type == QtCriticalMsg && !message.startsWith(QLatin1String("QStandardPaths: ")))
        std::fprintf(stderr, "kepler: %s\n", message.toLocal8Bit().constData());
}

void InstallSignalHandlers(QObject* context)
{
    if (pipe(signalPipe) != 0) return;
    fcntl(signalPipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(signalPipe[1], F_SETFD, FD_CLOEXEC);
    fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char buffer[16];
        [[maybe_unused]] const ssize_t got = read(signalPipe[0], buffer, sizeof buffer);
        // The same close request as Esc, so the saved desktop size is restored.
        if (Application && Application->MainForm())
            Application->MainForm()->Close();
        else if (Application)
            Application->Terminate();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : terminationSignals) sigaction(sig, &action, nullptr);
    InstallFatalSignalRestore();
}

// The main window's id while it is meant to be on the screen, else 0.
unsigned long MainWindowShown()
{
    if (!Application || Application->Terminated()) return 0;
    TForm* main = Application->MainForm();
    if (!main || !main->Visible()) return 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<FormWidget*>(w);
        if (form && form->Owner() == main && form->testAttribute(Qt::WA_WState_Created))
            return static_cast<unsigned long>(form->winId());
    }
    return 0;
}

void RestoreSignalHandlers()
{
    for (int sig : terminationSignals) std::signal(sig, SIG_DFL);
    for (int& fd : signalPipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

} // namespace

struct PlatformStartup::State {
    int argc = 1;
    char name[7] = "kepler";
    char visualOption[8] = "-visual";
    char visualId[24] = "";
    char* argv[4] = {nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<QApplication> app;
    QObject signalContext;
};

PlatformStartup::PlatformStartup(int& argc, char** argv, Windowing windowing)
{
    qInstallMessageHandler(MessageHandler);
    if (!DisplayAvailable(windowing)) return;
    // Qt's own device-pixel scaling stays on, as in any Qt 6 program: it takes up the
    // desktop's scale (Xft.dpi, QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), so the window
    // works in 96 logical pixels per inch and is drawn larger. Only a logical resolution
    // that is left over (scaling switched off, or rounded away) reaches the layout's own
    // scaling rule.
    //
    // No session bus launched, no runtime folder created (StartupEnvironment).
    PrepareStartupEnvironment();
    state_ = std::make_unique<State>();
    // The program takes no command line: Qt sees only the program's name, so options
    // such as -style or -platform change nothing.
    state_->argc = 1;
    state_->argv[0] = argc > 0 ? argv[0] : state_->name;
    // Except the visual of a display of 256 colours (see RootVisualOfFewColours).
    const bool onX11 = qgetenv("QT_QPA_PLATFORM").startsWith("xcb");
    if (const unsigned long visual = onX11 ? RootVisualOfFewColours() : 0) {
        std::snprintf(state_->visualId, sizeof state_->visualId, "%lu", visual);
        state_->argv[state_->argc++] = state_->visualOption;
        state_->argv[state_->argc++] = state_->visualId;
    }
    state_->app = std::make_unique<QApplication>(state_->argc, state_->argv);
    StartFontConfigWarmUp();
    QApplication::setQuitOnLastWindowClosed(false);
    InstallQtTranslation(QLocale::system());
    // The desktop entry's name: the window's class (its StartupWMClass) and the id that
    // desktops match the window with its menu entry and icon.
    QCoreApplication::setApplicationName(QStringLiteral(KEPLER_APP_ID));
    QCoreApplication::setApplicationVersion(QStringLiteral(KEPLER_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(KEPLER_APP_ID));
    WatchDisplayConnection();
    Application = new TApplication();
    Screen = new TScreen(Application);
    RunStartupHooks();
    InstallSignalHandlers(&state_->signalContext);
    // A window that another program destroys or unmaps ends the program as a close does.
    WatchMainWindowGone(MainWindowShown, [] {
        if (Application && Application->MainForm()) Application->MainForm()->Close();
    });
    RunTestSwitches();
    ok_ = true;
}

PlatformStartup::~PlatformStartup()
{
    delete Application;
    Application = nullptr;
    Screen = nullptr;
    StopWatchingDisplayConnection();
    state_.reset();
    RestoreSignalHandlers();
}
