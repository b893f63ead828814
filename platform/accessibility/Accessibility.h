// The accessibility side of the control tree (private to the platform layer): the
// interface factory that screen readers reach through Qt, which also has the controls'
// notices told to readers (names, descriptions, what comes into view and goes out of it).
#pragma once

#include "platform/controls/ControlHooks.h"

// Maps the widgets of our control kinds to their accessible interfaces and starts telling
// readers of the controls' changes; once, at start.
void InstallAccessibleFactory();
