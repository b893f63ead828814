#include "platform/x11/StandardErrorMuted.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace {

// Two threads that muted at once would each put back what the other left.
std::mutex muting;

} // namespace

StandardErrorMuted::StandardErrorMuted()
{
    muting.lock();
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
}

StandardErrorMuted::~StandardErrorMuted()
{
    if (saved_ >= 0) {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    muting.unlock();
}
