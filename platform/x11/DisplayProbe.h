// Whether an X server answers on $DISPLAY (kept apart from the form headers, since
// Xlib's names clash with them).
#pragma once

bool CanOpenXDisplay();
