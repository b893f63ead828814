// The start-up environment: which runtime folder Qt is left with, and when libdbus is
// kept from launching a bus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "platform/forms/StartupEnvironment.h"

namespace {

namespace fs = std::filesystem;

// An unset variable gives nullopt and an empty one gives "", a difference the tests depend on. The
// value is copied because a later setenv or unsetenv may invalidate the pointer from getenv.
std::optional<std::string> Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetEnv(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// The environment belongs to the whole process, so each test saves the variables it may change and
// puts them back afterwards. Its files live in a temporary folder of its own.
class StartupEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) saved_.emplace_back(name, Env(name));
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kepler-env-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // This folder is never created; the tests only check whether the variable keeps its value.
        SetEnv("TMPDIR", root_ + "/tmp");
    }

    void TearDown() override
    {
        // A variable that was unset before is unset again, not left empty.
        for (const auto& [name, value] : saved_) SetEnv(name.c_str(), value);
        fs::remove_all(root_);
    }

    std::string Folder(const std::string& name, fs::perms mode)
    {
        const std::string path = root_ + "/" + name;
        fs::create_directory(path);
        // The mode is set in a separate step because the umask may take bits away when a folder is
        // created.
        fs::permissions(path, mode);
        return path;
    }

    // Binding creates the socket's file, and closing the descriptor does not remove it. The path
    // therefore still shows a socket, though nothing listens there.
    static void MakeSocket(const std::string& path)
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The path must be strictly shorter than the field, so that the zeroed structure leaves a
        // terminating null after it.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }

    static constexpr const char* kNames[] = {"XDG_RUNTIME_DIR", "TMPDIR", "DBUS_SESSION_BUS_ADDRESS"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::string root_;
};

// Where the session's login made one, the standard folder stands in for a missing one.
std::optional<std::string> StandardRuntimeFolder()
{
    const std::string path = "/run/user/" + std::to_string(geteuid());
    struct stat info {};
    // lstat does not follow a link, so a link to a folder is turned down. The mask 07777 takes in
    // the set-id and sticky bits too, so the mode must be exactly 0700.
    if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
        (info.st_mode & 07777) == 0700)
        return path;
    return std::nullopt;
}

// A private folder, owned by the user, must be left alone, and TMPDIR with it.
TEST_F(StartupEnvironment, AUsableRuntimeFolderIsKept)
{
    const std::string folder = Folder("runtime", fs::perms::owner_all);
    SetEnv("XDG_RUNTIME_DIR", folder);
    PrepareStartupEnvironment();
    EXPECT_EQ(Env("XDG_RUNTIME_DIR"), folder);
    EXPECT_EQ(Env("TMPDIR"), root_ + "/tmp");
}

TEST_F(StartupEnvironment, AnUnusableRuntimeFolderLeavesQtNoneToCreate)
{
    const std::string usable = Folder("usable", fs::perms::owner_all);
    const std::string open = Folder("open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
    // The link leads to a folder that would be accepted by itself, so being a link is the one
    // thing wrong with this case.
    fs::create_directory_symlink(usable, root_ + "/link");
    const std::optional<std::string> cases[] = {
        std::nullopt,          // unset
        "",                    // empty
        "runtime",             // relative: Qt ignores it
        root_ + "/missing",    // Qt would create it
        open,                  // others may enter: Qt would fall back to TMPDIR/runtime-USER
        root_ + "/link",       // a link, not a folder
    };
    // Whether this folder exists depends on the machine, so the expected results below are worked
    // out from it.
    const std::optional<std::string> standard = StandardRuntimeFolder();
    for (const auto& value : cases) {
        SCOPED_TRACE(value.value_or("(unset)"));
        SetEnv("XDG_RUNTIME_DIR", value);
        // An earlier round may have left TMPDIR at /dev/null, so it is set afresh for each case.
        SetEnv("TMPDIR", root_ + "/tmp");
        PrepareStartupEnvironment();
        // Without a standard folder the expected value is nullopt: the variable must be gone, not
        // empty.
        EXPECT_EQ(Env("XDG_RUNTIME_DIR"), standard);
        // Qt's fallback, TMPDIR/runtime-USER, must be impossible to create.
        EXPECT_EQ(Env("TMPDIR"), standard ? root_ + "/tmp" : "/dev/null");
        // The call must not create the missing folder itself either.
        EXPECT_FALSE(fs::exists(root_ + "/missing"));
    }
}

TEST_F(StartupEnvironment, LibdbusIsKeptFromLaunchingABusOnlyWhereThereIsNone)
{
    const std::string runtime = Folder("runtime", fs::perms::owner_all);
    struct Case {
        const char* what;
        std::optional<std::string> address;
        bool socket;
        bool fileNamedBus;
        // nullopt expects the variable to stay unset, while "" expects it to stay empty: where a
        // bus socket exists, the variable is not touched.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"an address given", "unix:path=/run/some/bus", false, false, "unix:path=/run/some/bus"},
        {"the standard socket", std::nullopt, true, false, std::nullopt},
        {"an empty address and the standard socket", "", true, false, ""},
        {"no bus at all", std::nullopt, false, false, "disabled:"},
        {"an empty address, no bus", "", false, false, "disabled:"},
        {"a plain file where the socket would be", std::nullopt, false, true, "disabled:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // bind fails on a path that already exists, so what the previous case left must go first.
        // Removing a file that is not there is no error.
        fs::remove(runtime + "/bus");
        if (c.socket) MakeSocket(runtime + "/bus");
        if (c.fileNamedBus) std::ofstream(runtime + "/bus").put('\n');
        // The variables are set again each round because the previous call may have changed them.
        SetEnv("XDG_RUNTIME_DIR", runtime);
        SetEnv("DBUS_SESSION_BUS_ADDRESS", c.address);
        PrepareStartupEnvironment();
        EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), c.expected);
    }
}

} // namespace
