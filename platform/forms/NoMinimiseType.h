// The window type that keeps a minimise button off a window's frame where the Motif
// hints cannot.
#pragma once

class QWindow;

// Some window managers (openbox) ignore the Motif functions and keep a minimise button
// on every normal window and dialog; they drop it only for a toolbar window, which keeps
// its title bar and close box. A window minimised in a session without a task bar could
// not be brought back. Only there is the window made a toolbar: elsewhere a toolbar may
// lose its task-bar entry or its frame, and the Motif hints already do the job. A
// manager reads the type when it takes the window, so this counts only before the window
// is mapped. True if the window was made a toolbar now.
bool TypeWithoutMinimiseWhereNeeded(QWindow* window);
