// The display requests that the shared way back answers (ModeRestore.h): the first one
// joins the copies that share the saved mode, and a later one for the size found then is
// the end's, which puts back exactly the mode from before the first copy, not just a mode
// of that size.
//
// Private to the platform layer.
#pragma once

#include "platform/x11/WinApi.h"

// True when the request is the end's and has been answered (`result` set); false when
// the ordinary switch is to handle it.
bool AnswerFromSavedMode(const DEVMODEA& record, LONG& result);
