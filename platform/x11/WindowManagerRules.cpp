#include "platform/x11/WindowManagerRules.h"

#include <strings.h>

#include <QVariant>
#include <QWindow>

#include "platform/x11/X11OwnWindows.h"

WindowManagerRules RulesForWindowManager(const std::string& name)
{
    WindowManagerRules rules;
    rules.minimiseOnlyOffToolbars = strcasecmp(name.c_str(), "Openbox") == 0;
    return rules;
}

WindowManagerRules RulesForRunningWindowManager()
{
    return RulesForWindowManager(X11WindowManagerName());
}

namespace {
// The xcb platform reads this property of the window when it creates the native window
// and lists the types it names first in _NET_WM_WINDOW_TYPE; 0x8 is its toolbar type.
constexpr const char* kX11WindowTypeProperty = "_q_xcb_wm_window_type";
constexpr int kX11ToolbarWindowType = 0x8;
} // namespace

bool TypeWithoutMinimiseWhereNeeded(QWindow* window)
{
    if (!window || window->property(kX11WindowTypeProperty).toInt() == kX11ToolbarWindowType ||
        !RulesForRunningWindowManager().minimiseOnlyOffToolbars)
        return false;
    window->setProperty(kX11WindowTypeProperty, kX11ToolbarWindowType);
    // The platform writes the type together with the flags: change them and back, so that
    // the type is written now.
    const Qt::WindowFlags flags = window->flags();
    window->setFlags(flags ^ Qt::WindowContextHelpButtonHint);
    window->setFlags(flags);
    return true;
}
