// Two things Qt does on its own at start-up that the trainer must not:
//
// - The runtime folder. Qt asks for it while it picks its platform plugin (and input
//   methods ask again later). When XDG_RUNTIME_DIR names no usable folder, Qt creates
//   one: the folder named, or else TMPDIR/runtime-USER. The trainer keeps nothing there.
// - The session bus. Without DBUS_SESSION_BUS_ADDRESS and without the standard socket
//   XDG_RUNTIME_DIR/bus, libdbus "autolaunches" a bus by running dbus-launch, and the
//   daemon it starts outlives the trainer. Where a bus exists it is left to libdbus to
//   find, so accessibility keeps working.
#include "platform/forms/StartupEnvironment.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

bool EnvSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

namespace {

// What Qt accepts without touching it: an absolute path of a real folder (not a link),
// the user's own, that only the user may enter.
bool UsableRuntimeFolder(const char* path)
{
    struct stat info {};
    return path && path[0] == '/' && lstat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

// The test libdbus makes before it looks for a bus at XDG_RUNTIME_DIR/bus.
bool OwnSocket(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

void UseExistingRuntimeFolder()
{
    if (UsableRuntimeFolder(std::getenv("XDG_RUNTIME_DIR"))) return;
    // Where the login manager makes it; a session that did not pass the variable on
    // (su, a plain ssh login) may still have it.
    const std::string standard = "/run/user/" + std::to_string(geteuid());
    if (UsableRuntimeFolder(standard.c_str())) {
        setenv("XDG_RUNTIME_DIR", standard.c_str(), 1);
        return;
    }
    // No folder to use: Qt's fallback then tries to create TMPDIR/runtime-USER, and under
    // /dev/null that fails (ENOTDIR) without creating anything; Qt reports no runtime
    // folder and goes on. The trainer writes no temporary files, so nothing else uses
    // TMPDIR, and it starts no process that would inherit it.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", "/dev/null", 1);
}

void KeepSessionBusFromAutolaunch()
{
    if (EnvSet("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && OwnSocket(std::string(runtime) + "/bus")) return;
    // An address of a kind libdbus does not know: connecting fails at once, with an error
    // Qt keeps to itself, and no process is started.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace

void PrepareStartupEnvironment()
{
    UseExistingRuntimeFolder();
    KeepSessionBusFromAutolaunch();
}
