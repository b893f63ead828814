// The way back to the display mode found at start, kept ready from the first display
// request on, for every way the program ends: the orderly end, a signal, a lost
// connection to the X server, a hung event loop.
//
// The first request joins the copies of the program that share one saved mode (see
// SavedModeProperty.h): the first copy saves the mode it finds, later ones take that
// record, and the one that leaves last puts it back, exactly (SavedModeOnServer.h). The
// work is done by a small thread of the program's own with its own X connection, so
// that neither the event loop nor the thread that called is needed: a signal handler
// hands it the job through a pipe and waits for the answer, both safe in a handler.
//
// Private to the platform layer.
#pragma once

// Joins, once per process, on the X server that DISPLAY names. `foundWidth` and
// `foundHeight` are the primary screen's size now, in the units of the display requests;
// `screenAtAskedSize` says whether the screen already has the size asked for, which is
// how a copy that died (SIGKILL) left it: its record is then still the one to put back.
// Quietly does nothing without RandR 1.3 or an active output.
void ModeRestoreJoin(int foundWidth, int foundHeight, bool screenAtAskedSize);

// True when this process has joined and the request asks for the size it found: the
// request of the end, which ModeRestoreLeave answers.
bool ModeRestoreEndsWith(int width, int height);

// Leaves the copies; the last to leave puts the saved mode back. Waits for the restore
// thread, a few seconds at most. True when done (also when another copy still runs and
// nothing had to change); later calls answer at once.
bool ModeRestoreLeave();

// The same from a signal handler: only async-signal-safe calls. Does nothing on the
// restore thread itself or before the join.
void ModeRestoreLeaveFromSignal();

// From the handler of a signal sent from outside (async-signal-safe): hands the whole end
// to the restore thread, which leaves, then calls `end` with the signal on its own thread
// (to end the process by it) and, should the process outlive that, ends it with status
// 128 + sig. The handler may then return at once: the thread it interrupted goes on and
// frees whatever it held (the allocator's lock, say) that the restore needs. False where
// there is no thread to take it (nothing joined): the caller ends the program itself.
bool ModeRestoreLeaveThenEndBySignal(int sig, void (*end)(int));

// From the handler of a signal that asks the program to end (async-signal-safe): if the
// process still runs 2 s later, because the event loop never got to the request, the
// restore thread leaves and ends the process with status 0.
void ModeRestoreEndUnlessAnswered();
