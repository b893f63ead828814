// The display mode back before a signal ends the program: every signal whose default
// action ends the process (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGUSR1/2, SIGPIPE,
// SIGALRM and the rest, real-time signals included) puts back the saved mode through the
// restore thread (ModeRestore.h) and is then raised again with the action it had before,
// so that the process ends as that signal would have ended it: the same status, a core
// dump where the signal makes one. SIGKILL and SIGSTOP cannot be caught; SIGTERM, SIGINT,
// SIGHUP and SIGQUIT are close requests (PlatformStartup) and not handled here; a signal
// that the program was started with ignored stays ignored.
#pragma once

void InstallFatalSignalRestore();
