// Two slow steps of start-up wait on the disk and the CPU, not on the X server: mapping
// Qt's xcb platform plugin with the libraries it links, and fontconfig's reading of its
// configuration and font cache, which the first font otherwise waits for. A helper
// thread takes them while the GUI thread opens the X connections, which wait on the
// server.
//
// Why this is safe: the thread only calls dlopen and FcInit. The dynamic loader and
// fontconfig are both thread-safe (when Qt loads the same plugin at the same time, the
// loader makes it wait and hands it the same library; FcInit is a no-op once the
// configuration exists). The thread creates no Qt object, uses no X connection and
// calls none of the program's code, and PlatformStartup joins it before it returns, so
// every window, control and handler is made and runs on the GUI thread alone.
#include "platform/forms/StartupPreload.h"

#include <dlfcn.h>

#include <QByteArray>
#include <QLibraryInfo>
#include <QString>

#include <string>

namespace {

bool WillUseXcb()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return (platform.isEmpty() || platform.startsWith("xcb")) && !qEnvironmentVariableIsEmpty("DISPLAY");
}

void Preload(const std::string& plugin)
{
    // Kept loaded: Qt opens it again in a moment.
    if (!plugin.empty()) dlopen(plugin.c_str(), RTLD_LAZY | RTLD_NODELETE);
    // Already mapped as a library of Qt's GUI module; looked up here so that the build
    // needs no fontconfig headers of its own.
    if (void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
        using FcInitFunction = int (*)();
        if (auto init = reinterpret_cast<FcInitFunction>(dlsym(fontconfig, "FcInit"))) init();
        dlclose(fontconfig);
    }
}

} // namespace

StartupPreload::StartupPreload()
{
    if (!WillUseXcb()) return;
    // Where Qt looks first, the plugin may be another one: leave the choice to Qt.
    std::string plugin;
    if (qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        plugin = (QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so")).toStdString();
    try {
        thread_ = std::thread(Preload, plugin);
    } catch (const std::system_error&) {
        // No thread: Qt does the same work itself a little later.
    }
}

StartupPreload::~StartupPreload()
{
    Join();
}

void StartupPreload::Join()
{
    if (thread_.joinable()) thread_.join();
}
