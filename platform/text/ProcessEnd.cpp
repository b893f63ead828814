// EndProcessNow: the leak check of a sanitized build, then _exit.
#include "platform/text/ProcessEnd.h"

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KEPLER_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define KEPLER_HAS_LSAN 1
#endif
#endif

#ifdef KEPLER_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

void CheckLeaksBeforeEnd()
{
#ifdef KEPLER_HAS_LSAN
    // As at a normal exit: reports what no pointer reaches, and ends the process with
    // the sanitizer's exit code when it finds a leak (a later call does nothing).
    __lsan_do_leak_check();
#endif
}

void EndProcessNow(int code)
{
    CheckLeaksBeforeEnd();
    _exit(code);
}
