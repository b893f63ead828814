// InstallFatalSignalRestore: the handler, and the signals it takes.
#include "platform/x11/FatalSignalRestore.h"

#include <cerrno>
#include <csignal>

#include "platform/x11/ModeRestore.h"

namespace {

// Those whose default action ends the process, but the four that ask it to end.
constexpr int kFatalSignals[] = {SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
                                 SIGUSR2, SIGPIPE,   SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                 SIGPROF, SIGIO,     SIGPWR,  SIGSYS};

// The actions from before, by signal number: the default one as a rule, a sanitizer's
// handler in a sanitized build.
struct sigaction previous[NSIG];

void OnFatalSignal(int sig)
{
    const int savedErrno = errno;
    ModeRestoreLeaveFromSignal();
    // The signal is blocked while its handler runs: raised again, it meets the action
    // from before as soon as the handler returns. A fault raised by an instruction
    // happens again when the instruction runs again, and meets it too.
    sigaction(sig, &previous[sig], nullptr);
    raise(sig);
    errno = savedErrno;
}

void Install(int sig)
{
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) != 0) return;
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) return;
    previous[sig] = before;
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigfillset(&action.sa_mask); // nothing else interrupts the restore
    action.sa_flags = SA_RESTART | SA_ONSTACK;
    sigaction(sig, &action, nullptr);
}

} // namespace

void InstallFatalSignalRestore()
{
    for (const int sig : kFatalSignals) Install(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig);
}
