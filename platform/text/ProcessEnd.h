// The one way the program's process ends early or at its end: at once, as _exit(2) does,
// without the clean-up that would only delay it. In a build with LeakSanitizer, its check
// runs first: _exit skips the check that the sanitizer would make at exit, and the
// process must not end unchecked. A leak then ends it with the sanitizer's exit code.
#pragma once

[[noreturn]] void EndProcessNow(int code);

// The leak check alone (nothing in a build without LeakSanitizer). Safe on any thread
// while the others run.
void CheckLeaksBeforeEnd();
