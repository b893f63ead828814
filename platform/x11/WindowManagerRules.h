// What the program knows about particular window managers, by name, and the window type
// that one of those rules calls for.
#pragma once

#include <string>

class QWindow;

struct WindowManagerRules {
    // The manager keeps a minimise button on every normal window and dialog whatever its
    // Motif hints say, and drops it only for a toolbar window (openbox 3.6, by design).
    bool minimiseOnlyOffToolbars = false;
};

// The rules for a manager of the given _NET_WM_NAME (compared without case); none for an
// unknown or empty name.
WindowManagerRules RulesForWindowManager(const std::string& name);
// The rules for the manager that runs now; none without one or where the program does
// not draw on X11.
WindowManagerRules RulesForRunningWindowManager();

// A window whose frame should offer no minimise button is made a toolbar where the
// running manager drops minimise only for those (see above): a window minimised in a
// session without a task bar could not be brought back. Elsewhere a toolbar may lose its
// task-bar entry or its frame, and the Motif hints already do the job. A manager reads
// the type when it takes the window, so this counts only before the window is mapped.
// True if the window was made a toolbar now.
bool TypeWithoutMinimiseWhereNeeded(QWindow* window);
