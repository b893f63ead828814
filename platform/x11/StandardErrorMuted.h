// Standard error sent nowhere for the life of the object, for the one call that would
// print what the program says better itself: libxcb writes an X server's reason for
// refusing a connection ("Invalid MIT-MAGIC-COOKIE-1 key", "Authorization required...")
// straight to file descriptor 2, and the program says in its own line that the display
// cannot be opened. One muting at a time in the process; a nested one waits.
#pragma once

class StandardErrorMuted {
public:
    StandardErrorMuted();
    ~StandardErrorMuted();
    StandardErrorMuted(const StandardErrorMuted&) = delete;
    StandardErrorMuted& operator=(const StandardErrorMuted&) = delete;

private:
    int saved_ = -1;
};
