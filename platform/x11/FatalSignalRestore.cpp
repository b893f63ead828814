// InstallFatalSignalRestore: the handler, and the signals it takes.
#include "platform/x11/FatalSignalRestore.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <unistd.h>

#include "platform/x11/ModeRestore.h"

namespace {

// Those whose default action ends the process, but the four that ask it to end.
constexpr int kFatalSignals[] = {SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
                                 SIGUSR2, SIGPIPE,   SIGALRM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                 SIGPROF, SIGIO,     SIGPWR,  SIGSYS};

// The actions from before, by signal number: the default one as a rule, a sanitizer's
// handler in a sanitized build.
struct sigaction previous[NSIG];

// On the restore thread, the mode back: the action from before, and the signal raised
// on that thread, which every signal but this one blocks; its default action ends the
// whole process.
void EndBySignal(int sig)
{
    sigaction(sig, &previous[sig], nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}

// Sent by another process (kill, pkill, a session's logout), not raised here by a fault
// or by abort(): the interrupted code may simply go on for the few milliseconds the
// restore takes. Returning from a fault would run the faulting instruction again, and
// abort() ends the process as soon as its raise returns.
bool SentFromOutside(const siginfo_t* info)
{
    return info && (info->si_code == SI_USER || info->si_code == SI_QUEUE) && info->si_pid != getpid();
}

void OnFatalSignal(int sig, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    // The thread this handler stopped may hold a lock the restore needs (the allocator's,
    // which the restore thread's X connection takes): waiting here for the restore could
    // wait the whole bound for nothing. A signal from outside is handed over instead.
    if (SentFromOutside(info) && ModeRestoreLeaveThenEndBySignal(sig, EndBySignal)) {
        errno = savedErrno;
        return;
    }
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
    action.sa_sigaction = OnFatalSignal;
    sigfillset(&action.sa_mask); // nothing else interrupts the restore
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
    sigaction(sig, &action, nullptr);
}

} // namespace

void InstallFatalSignalRestore()
{
    for (const int sig : kFatalSignals) Install(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig);
}
