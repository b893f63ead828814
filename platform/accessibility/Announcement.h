// Telling a screen reader something new. A reader on this desktop (Orca 43 on Qt 6.4's
// bridge) speaks a control at once when the keyboard focus arrives on it: its name, its
// state and its description. A changed name or description of the control it is on is
// not spoken (the bridge sends the object in the event where the reader expects the new
// text), so news is told by moving the focus to the control that carries it. The layers
// above decide what is news; this only offers the means.
#pragma once

class TWinControl;

// With assistive technology on, moves the keyboard focus to `control` once the current
// event has been handled, so that a reader speaks it. Several calls during one event
// tell only the last: one action of the user, one thing said. Without assistive
// technology nothing happens, so keys and focus behave as ever.
void AnnounceByFocus(TWinControl& control);
