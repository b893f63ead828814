// The restore thread, its commands, and the joining and leaving of the copies that share
// a saved mode.
//
// Sections: state; joining (GUI thread); leaving (restore thread); the thread and its
// commands.
#include "platform/x11/ModeRestore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "platform/text/ProcessEnd.h"
#include "platform/x11/SavedModeOnServer.h"
#include "platform/x11/SavedModeProperty.h"

namespace {

// ---- State ---------------------------------------------------------------------------

// Commands to the restore thread, one byte each.
constexpr char kLeave = 'L';
constexpr char kEndUnlessAnswered = 'E';
// Followed by a second byte, the signal's number; both in one write, which a pipe keeps
// whole.
constexpr char kLeaveThenEndBySignal = 'S';
// How long a caller waits for the thread's answer: a restore takes milliseconds, but a
// loaded machine or a slow server may stretch it; a server that never answers must not
// keep the program from ending.
constexpr int kLeaveWaitMs = 5000;
// Less for a signal: a thread stopped in its handler may hold what the restore needs
// (a server grab of the switch), and the end it was sent for must still come.
constexpr int kSignalLeaveWaitMs = 3000;
// The time the event loop has to answer a request to end.
constexpr int kEndDeadlineMs = 2000;

// Set once by the join on the GUI thread, before the thread starts; read-only after.
struct Joined {
    xcb_connection_t* kept = nullptr; // holds `self`, so the copy counts as running
    int screenNumber = 0;
    xcb_window_t root = XCB_NONE;
    xcb_window_t self = XCB_NONE;
    SavedModeAtoms atoms;
    SavedMode saved; // the record as joined, should the root's copy be gone at the end
    int foundWidth = 0, foundHeight = 0;
    int commands[2] = {-1, -1};
    int answers[2] = {-1, -1};
};
Joined joined;
std::atomic<bool> ready{false};
std::atomic<long> restoreThreadId{0};
// What ends the process by a signal once the mode is back (FatalSignalRestore's).
std::atomic<void (*)(int)> endBySignal{nullptr};

// ---- Joining -------------------------------------------------------------------------

xcb_screen_t* ScreenOf(xcb_connection_t* c, int number)
{
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem && i < number; ++i) xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

// A round trip: every request before it has been handled.
void Sync(xcb_connection_t* c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool OpenPipe(int fds[2], bool nonBlockingWrite)
{
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    if (nonBlockingWrite) fcntl(fds[1], F_SETFL, O_NONBLOCK);
    return true;
}

void RunRestoreThread();

} // namespace

void ModeRestoreJoin(int foundWidth, int foundHeight, bool screenAtAskedSize)
{
    static bool tried = false;
    if (tried) return;
    tried = true;

    int number = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &number);
    xcb_screen_t* screen = xcb_connection_has_error(c) ? nullptr : ScreenOf(c, number);
    if (!screen || !XcbHasRandr13(c) || !InternSavedModeAtoms(c, joined.atoms)) {
        xcb_disconnect(c);
        return;
    }
    joined.root = screen->root;
    const std::optional<SavedMode> current = ReadPrimaryMode(c, joined.root, *screen);
    if (!current) {
        xcb_disconnect(c);
        return;
    }
    joined.self = CreateCopyWindow(c, *screen, joined.atoms);

    // Two copies starting together each find the other's record or none, never half of one.
    xcb_grab_server(c);
    std::optional<SavedMode> record = ReadSavedModeProperty(c, joined.root, joined.atoms);
    std::vector<xcb_window_t> copies = ReadLiveCopies(c, joined.root, joined.atoms, joined.self);
    // A record whose copies all ended is still the one to go back to while the screen is
    // as a killed copy left it; else somebody has set a mode since, and the record is old.
    if (!record || (copies.empty() && !screenAtAskedSize)) {
        record = current;
        WriteSavedModeProperty(c, joined.root, joined.atoms, *record);
    }
    copies.push_back(joined.self);
    WriteCopies(c, joined.root, joined.atoms, copies);
    xcb_ungrab_server(c);
    Sync(c);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }

    joined.kept = c;
    joined.screenNumber = number;
    joined.saved = *record;
    joined.foundWidth = foundWidth;
    joined.foundHeight = foundHeight;
    if (!OpenPipe(joined.commands, true) || !OpenPipe(joined.answers, true)) return;
    // The thread takes no signal: they go to the threads that handle them.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    try {
        std::thread(RunRestoreThread).detach();
        ready = true;
    } catch (const std::system_error&) {
        // No thread to be had: the end's request takes the ordinary switch back.
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool ModeRestoreEndsWith(int width, int height)
{
    return ready && width == joined.foundWidth && height == joined.foundHeight;
}

namespace {

// ---- Leaving -------------------------------------------------------------------------

// Leaves under the server grab: the last copy puts the saved mode back and removes the
// record. A connection of its own, as new as the screen's millimetres it compares; the
// kept one where no other can be opened.
bool Leave()
{
    int number = joined.screenNumber;
    xcb_connection_t* fresh = xcb_connect(nullptr, &number);
    xcb_connection_t* c = fresh;
    if (xcb_connection_has_error(fresh) || !XcbHasRandr13(fresh)) {
        c = joined.kept;
        number = joined.screenNumber;
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(fresh);
            return false;
        }
    }
    const xcb_screen_t* screen = ScreenOf(c, number);
    bool done = screen != nullptr;
    if (screen) {
        xcb_grab_server(c);
        const std::optional<SavedMode> record = ReadSavedModeProperty(c, joined.root, joined.atoms);
        const std::vector<xcb_window_t> others = ReadLiveCopies(c, joined.root, joined.atoms, joined.self);
        if (others.empty()) {
            const SavedMode& saved = record ? *record : joined.saved;
            if (!ShowsSavedMode(c, joined.root, *screen, saved))
                done = ApplySavedMode(c, joined.root, *screen, saved);
            DeleteSavedModeProperties(c, joined.root, joined.atoms);
        } else {
            WriteCopies(c, joined.root, joined.atoms, others);
        }
        xcb_ungrab_server(c);
        Sync(c);
        done = done && !xcb_connection_has_error(c);
    }
    xcb_disconnect(fresh);
    return done;
}

// ---- The thread and its commands -----------------------------------------------------

long ThreadId()
{
    return static_cast<long>(syscall(SYS_gettid));
}

long NowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void RunRestoreThread()
{
    restoreThreadId = ThreadId();
    std::optional<bool> left;
    long deadline = -1;
    for (;;) {
        pollfd fd{joined.commands[0], POLLIN, 0};
        const int timeout = deadline < 0 ? -1 : static_cast<int>(std::max(0L, deadline - NowMs()));
        const int n = poll(&fd, 1, timeout);
        if (n == 0) {
            // The event loop never answered: end as its orderly end would have.
            if (!left) left = Leave();
            EndProcessNow(0);
        }
        char command = 0;
        if (n < 0 || read(joined.commands[0], &command, 1) != 1) continue;
        if (command == kEndUnlessAnswered && deadline < 0) deadline = NowMs() + kEndDeadlineMs;
        if (command == kLeaveThenEndBySignal) {
            unsigned char sig = 0;
            if (read(joined.commands[0], &sig, 1) != 1) continue;
            if (!left) left = Leave();
            if (void (*end)(int) = endBySignal.load()) end(sig);
            EndProcessNow(128 + sig); // no way to end by it: the status a shell would show
        }
        if (command == kLeave) {
            if (!left) left = Leave();
            const char answer = *left ? 1 : 0;
            [[maybe_unused]] const ssize_t written = write(joined.answers[1], &answer, 1);
        }
    }
}

// Only async-signal-safe calls: a handler uses it too.
bool SendAndWait(char command, int waitMs)
{
    if (!ready || ThreadId() == restoreThreadId) return false;
    if (write(joined.commands[1], &command, 1) != 1) return false;
    const long until = NowMs() + waitMs;
    for (;;) {
        pollfd fd{joined.answers[0], POLLIN, 0};
        const long left = until - NowMs();
        if (left <= 0) return false;
        const int n = poll(&fd, 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        char answer = 0;
        if (n == 1 && read(joined.answers[0], &answer, 1) == 1) return answer == 1;
        if (n <= 0) return false;
    }
}

} // namespace

bool ModeRestoreLeave()
{
    return SendAndWait(kLeave, kLeaveWaitMs);
}

void ModeRestoreLeaveFromSignal()
{
    SendAndWait(kLeave, kSignalLeaveWaitMs);
}

bool ModeRestoreLeaveThenEndBySignal(int sig, void (*end)(int))
{
    if (!ready || ThreadId() == restoreThreadId || sig <= 0 || sig > 255) return false;
    endBySignal.store(end);
    const char command[2] = {kLeaveThenEndBySignal, static_cast<char>(sig)};
    return write(joined.commands[1], command, sizeof command) == static_cast<ssize_t>(sizeof command);
}

void ModeRestoreEndUnlessAnswered()
{
    if (!ready) return;
    const char command = kEndUnlessAnswered;
    [[maybe_unused]] const ssize_t written = write(joined.commands[1], &command, 1);
}
